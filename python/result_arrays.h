// The numpy arrays of a result on the module's result memory
// (allocate_result_memory): large ones on whole huge pages of their own.
#pragma once

#include <Python.h>

namespace zelk::python {

// ResultArrayScope: while one lives, the numpy arrays this thread makes
// take their memory from allocate_result_memory (numpy's memory handler,
// numpy 1.22 and later, set for the thread's context), and give it back
// there when they are freed, whenever that is. Made and ended with the
// interpreter's lock held; raises (error_already_set) when numpy refuses.
//
// Notes:
//   The arrays own their memory as any numpy array does: they can be
//   resized, pickled and kept alone, each column apart from the others.
class ResultArrayScope {
public:
    ResultArrayScope();
    ~ResultArrayScope();
    ResultArrayScope(const ResultArrayScope&) = delete;
    ResultArrayScope& operator=(const ResultArrayScope&) = delete;

private:
    PyObject* previous_handler_;
};

}  // namespace zelk::python
