// zelk._core's reading of a catalog: zelk.read_catalog's rows, whole or
// in chunks read on a thread of their own, as numpy arrays and lists.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#define PY_ARRAY_UNIQUE_SYMBOL zelk_ARRAY_API
#define NO_IMPORT_ARRAY
#include <numpy/arrayobject.h>

#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "catalog/catalog_end.h"
#include "catalog/catalog_input.h"
#include "catalog/catalog_reader.h"
#include "model/orbit_elements.h"

namespace zelk::module {

PyObject* python_text(std::string_view text);

namespace {

// ---- the reading of a catalog

// The rows a catalog's reader gives: each orbit's elements, line and name,
// and the first rows it could not read.
class CatalogRows : public zelk::catalog::CatalogVisitor {
public:
    // Rows not read that are kept with their problem, in all.
    static constexpr std::size_t MAX_UNREAD_KEPT = 100;
    // What a row read costs until it is handed over, and as the result
    // (its numbers, its line, its name as std::string and as a Python str
    // in a list), beside twice the name's length: an estimate (bench/catalog_chunks
    // measures about 200 bytes a row of 14-character names at the peak).
    static constexpr std::uint64_t BYTES_PER_ROW = 180;

    // byte_limit: the reading stops (over_limit) when the rows read would
    // cost more than this; 0: no limit. check_signals: look for Ctrl-C
    // between reads (on the interpreter's main thread only).
    CatalogRows(bool strict, std::uint64_t byte_limit, bool check_signals)
        : strict_(strict), byte_limit_(byte_limit), check_signals_(check_signals) {}

    // Between reads the interpreter looks for signals, so that Ctrl-C ends
    // a long read; the exception waits until the reading ends.
    bool before_read() override {
        if (!check_signals_) return true;
        const PyGILState_STATE state = PyGILState_Ensure();
        const bool go_on = PyErr_CheckSignals() == 0;
        PyGILState_Release(state);
        return go_on;
    }

    bool row(const zelk::catalog::CatalogRecord& record) override {
        // The catalog's own inclinations are kept: no node is needed.
        if (std::string problem = zelk::catalog::row_problem(record, false); !problem.empty()) {
            if (unread_kept_ + unread.size() < MAX_UNREAD_KEPT) unread.emplace_back(record.line, std::move(problem));
            ++unread_count;
            return !strict_;
        }
        const zelk::OrbitElements& given = record.elements;
        for (const double value : {given.a_au, given.e, given.inc_deg, given.node_deg, given.peri_deg}) {
            elements.push_back(value);
        }
        lines.push_back(static_cast<std::int64_t>(record.line));
        names.emplace_back(record.name);
        bytes_ += BYTES_PER_ROW + 2 * record.name.size();
        if (byte_limit_ != 0 && bytes_ > byte_limit_) {
            over_limit = true;
            return false;
        }
        return true;
    }

    // The rows read since the last call, handed over and forgotten here.
    struct Chunk {
        std::vector<double> elements;
        std::vector<std::int64_t> lines;
        std::vector<std::string> names;
        std::vector<std::pair<std::uint64_t, std::string>> unread;
        std::uint64_t unread_count = 0;
    };
    Chunk take() {
        Chunk chunk{std::move(elements), std::move(lines), std::move(names), std::move(unread), unread_count};
        elements.clear();
        lines.clear();
        names.clear();
        unread.clear();
        unread_count = 0;
        unread_kept_ += chunk.unread.size();
        rows_taken += chunk.lines.size();
        bytes_ = 0;
        return chunk;
    }

    std::vector<double> elements;  // a (au), e, i, node, peri (degrees) of each row in turn
    std::vector<std::int64_t> lines;
    std::vector<std::string> names;
    std::vector<std::pair<std::uint64_t, std::string>> unread;
    std::uint64_t unread_count = 0;
    std::uint64_t rows_taken = 0;  // rows handed over by take()
    bool over_limit = false;

private:
    bool strict_;
    std::uint64_t byte_limit_;
    bool check_signals_;
    std::uint64_t bytes_ = 0;
    std::size_t unread_kept_ = 0;
};

// A catalog read in chunks: the reader runs on its own thread and hands
// over at most `chunk_rows` rows at a time, waiting until the chunk before
// is taken, so that no more than two chunks are held whatever the file.
class CatalogChunks : public CatalogRows {
public:
    CatalogChunks(int fd, zelk::catalog::ReadOptions options, bool strict, std::size_t chunk_rows)
        : CatalogRows(strict, 0, false), fd_(fd), chunk_rows_(chunk_rows) {
        worker_ = std::thread([this, options] { read(options); });
    }

    ~CatalogChunks() override {
        {
            const std::lock_guard lock(mutex_);
            cancelled_ = true;
        }
        changed_.notify_all();
        worker_.join();
        close(fd_);
    }

    bool row(const zelk::catalog::CatalogRecord& record) override {
        if (!CatalogRows::row(record)) return false;  // strict: the last chunk says why
        return lines.size() < chunk_rows_ || hand_over(false);
    }

    // The next chunk, waiting for it; `last` says whether the reading has ended.
    Chunk next(bool& last) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return ready_.has_value(); });
        Chunk chunk = std::move(*ready_);
        ready_.reset();
        last = finished_;
        changed_.notify_all();
        return chunk;
    }

    zelk::catalog::CatalogResult result;
    std::string failure;  // an exception of the reader: its text; "no memory" for bad_alloc
    bool no_memory = false;

private:
    void read(const zelk::catalog::ReadOptions& options) {
        try {
            zelk::catalog::CatalogInput input(fd_);
            result = zelk::catalog::read_catalog(input, options, *this);
        } catch (const std::bad_alloc&) {
            no_memory = true;
        } catch (const std::exception& error) {
            failure = error.what();
        }
        hand_over(true);
    }

    bool hand_over(bool last) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !ready_.has_value() || cancelled_; });
        if (cancelled_) return false;
        ready_ = take();
        finished_ = last;
        changed_.notify_all();
        return true;
    }

    int fd_;
    std::size_t chunk_rows_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<Chunk> ready_;
    bool finished_ = false;
    bool cancelled_ = false;
    std::thread worker_;
};

// The format given: nothing for None (told from the content); false with
// a ValueError for a name that is none of the formats.
bool read_format(PyObject* format, zelk::catalog::ReadOptions& options) {
    if (format == Py_None) return true;
    const char* name = PyUnicode_Check(format) ? PyUnicode_AsUTF8(format) : nullptr;
    if (name != nullptr) options.format = zelk::catalog::format_named(name);
    if (options.format) return true;
    PyErr_Clear();
    PyErr_Format(PyExc_ValueError, "format: expected 'csv', 'tsv', 'mpcorb', 'cometels' or 'json' (or None to "
                                   "tell it from the content), got %R", format);
    return false;
}

// (names, elements (rows x 5), lines, unread [(line, problem)], unread count).
PyObject* chunk_tuple(const CatalogRows::Chunk& rows) {
    const auto count = static_cast<npy_intp>(rows.lines.size());
    PyObject* names = PyList_New(count);
    for (npy_intp k = 0; k < count; ++k) PyList_SET_ITEM(names, k, python_text(rows.names[static_cast<std::size_t>(k)]));
    npy_intp element_shape[2]{count, 5};
    PyObject* elements = PyArray_SimpleNew(2, element_shape, NPY_DOUBLE);
    std::copy(rows.elements.begin(), rows.elements.end(), static_cast<double*>(PyArray_DATA(reinterpret_cast<PyArrayObject*>(elements))));
    PyObject* lines = PyArray_SimpleNew(1, &count, NPY_INT64);
    std::copy(rows.lines.begin(), rows.lines.end(), static_cast<std::int64_t*>(PyArray_DATA(reinterpret_cast<PyArrayObject*>(lines))));
    PyObject* unread = PyList_New(0);
    for (const auto& [line, problem] : rows.unread) {
        PyObject* item = Py_BuildValue("(KN)", static_cast<unsigned long long>(line), python_text(problem));
        PyList_Append(unread, item);
        Py_DECREF(item);
    }
    return Py_BuildValue("(NNNNK)", names, elements, lines, unread, static_cast<unsigned long long>(rows.unread_count));
}

const char* end_kind_name(zelk::catalog::EndKind kind) {
    const char* kinds[]{"whole", "rows_lost", "no_orbit", "unusable"};
    return kinds[static_cast<int>(kind)];
}

constexpr const char* CHUNKS_CAPSULE = "zelk.catalog_chunks";

void delete_chunks(PyObject* capsule) {
    auto* chunks = static_cast<CatalogChunks*>(PyCapsule_GetPointer(capsule, CHUNKS_CAPSULE));
    // The reader ends at its next row; it needs no interpreter.
    Py_BEGIN_ALLOW_THREADS
    delete chunks;
    Py_END_ALLOW_THREADS
}

}  // namespace

// read_catalog_rows(given, path, shown, format, strict, byte_limit): the
// rows of the catalog at `path` (bytes; `given` is the path as given, for
// an OSError, `shown` as messages write it), format None or a format's
// name; a MemoryError that counsels chunksize= when the rows would cost
// more than byte_limit bytes (CatalogRows' estimate; 0: no limit). Returns
// (names, elements (rows x 5), lines, unread [(line, problem)], unread
// count, end kind, end message); zelk.read_catalog makes of it the result,
// the warnings and the errors.
PyObject* read_catalog_rows(PyObject* /*module*/, PyObject* args) {
    PyObject* given = nullptr;
    const char* path = nullptr;
    const char* shown = nullptr;
    PyObject* format = nullptr;
    int strict = 0;
    unsigned long long byte_limit = 0;
    if (!PyArg_ParseTuple(args, "OysOpK", &given, &path, &shown, &format, &strict, &byte_limit)) return nullptr;
    zelk::catalog::ReadOptions options;
    if (!read_format(format, options)) return nullptr;
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, given);
    CatalogRows rows(strict != 0, byte_limit, true);
    zelk::catalog::CatalogResult result;
    // The interpreter's lock released while the file is read, and taken
    // back however the reading ends.
    struct Unlocked {
        PyThreadState* state = PyEval_SaveThread();
        ~Unlocked() { PyEval_RestoreThread(state); }
    };
    try {
        const Unlocked unlocked;
        zelk::catalog::CatalogInput input(fd);
        result = zelk::catalog::read_catalog(input, options, rows);
    } catch (const std::bad_alloc&) {
        close(fd);
        return PyErr_NoMemory();
    } catch (const std::exception& error) {
        close(fd);
        PyErr_SetString(PyExc_RuntimeError, error.what());
        return nullptr;
    }
    close(fd);
    if (PyErr_Occurred()) return nullptr;
    if (rows.over_limit) {
        PyErr_Format(PyExc_MemoryError,
                     "%s: the whole catalog would not fit in memory: its first %llu rows already take about %.1f GiB, "
                     "half of this machine's memory; read it in chunks, zelk.read_catalog(path, chunksize=1000000), "
                     "or a part of it at a time", shown, static_cast<unsigned long long>(rows.lines.size()),
                     static_cast<double>(byte_limit) / (1024.0 * 1024.0 * 1024.0));
        return nullptr;
    }
    if (result.end == zelk::catalog::CatalogEnd::read_failed && !(strict && rows.unread_count > 0)) {
        errno = result.error;
        return PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, given);
    }
    const zelk::catalog::EndReport end = zelk::catalog::report_end(result, shown, rows.lines.size());
    PyObject* chunk = chunk_tuple(rows.take());
    if (chunk == nullptr) return nullptr;
    PyObject* whole = Py_BuildValue("(OOOOOsN)", PyTuple_GET_ITEM(chunk, 0), PyTuple_GET_ITEM(chunk, 1),
                                    PyTuple_GET_ITEM(chunk, 2), PyTuple_GET_ITEM(chunk, 3), PyTuple_GET_ITEM(chunk, 4),
                                    end_kind_name(end.kind), python_text(end.message));
    Py_DECREF(chunk);
    return whole;
}

// catalog_chunks(given, path, shown, format, strict, chunksize): the
// catalog at `path` opened and read on a thread of its own, chunksize rows
// at a time (a capsule for catalog_chunk).
PyObject* catalog_chunks(PyObject* /*module*/, PyObject* args) {
    PyObject* given = nullptr;
    const char* path = nullptr;
    const char* shown = nullptr;
    PyObject* format = nullptr;
    int strict = 0;
    Py_ssize_t chunksize = 0;
    if (!PyArg_ParseTuple(args, "OysOpn", &given, &path, &shown, &format, &strict, &chunksize)) return nullptr;
    zelk::catalog::ReadOptions options;
    if (!read_format(format, options)) return nullptr;
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, given);
    CatalogChunks* chunks = nullptr;
    try {
        chunks = new CatalogChunks(fd, options, strict != 0, static_cast<std::size_t>(chunksize));
    } catch (const std::exception&) {
        close(fd);
        return PyErr_NoMemory();
    }
    return PyCapsule_New(chunks, CHUNKS_CAPSULE, delete_chunks);
}

// catalog_chunk(capsule, given, shown, strict): the next chunk, as
// read_catalog_rows' result with, after the unread count, whether it is
// the last, the end kind and message (of the last; "whole", "" before).
PyObject* catalog_chunk(PyObject* /*module*/, PyObject* args) {
    PyObject* capsule = nullptr;
    PyObject* given = nullptr;
    const char* shown = nullptr;
    int strict = 0;
    if (!PyArg_ParseTuple(args, "OOsp", &capsule, &given, &shown, &strict)) return nullptr;
    auto* chunks = static_cast<CatalogChunks*>(PyCapsule_GetPointer(capsule, CHUNKS_CAPSULE));
    if (chunks == nullptr) return nullptr;
    bool last = false;
    CatalogRows::Chunk chunk;
    Py_BEGIN_ALLOW_THREADS
    chunk = chunks->next(last);
    Py_END_ALLOW_THREADS
    zelk::catalog::EndReport end;
    if (last) {
        if (chunks->no_memory) return PyErr_NoMemory();
        if (!chunks->failure.empty()) {
            PyErr_SetString(PyExc_RuntimeError, chunks->failure.c_str());
            return nullptr;
        }
        const zelk::catalog::CatalogResult& result = chunks->result;
        if (result.end == zelk::catalog::CatalogEnd::read_failed && !(strict && chunk.unread_count > 0)) {
            errno = result.error;
            return PyErr_SetFromErrnoWithFilenameObject(PyExc_OSError, given);
        }
        end = zelk::catalog::report_end(result, shown, chunks->rows_taken);
    }
    PyObject* rows = chunk_tuple(chunk);
    if (rows == nullptr) return nullptr;
    PyObject* made = Py_BuildValue("(OOOOOOsN)", PyTuple_GET_ITEM(rows, 0), PyTuple_GET_ITEM(rows, 1),
                                   PyTuple_GET_ITEM(rows, 2), PyTuple_GET_ITEM(rows, 3), PyTuple_GET_ITEM(rows, 4),
                                   last ? Py_True : Py_False, end_kind_name(end.kind), python_text(end.message));
    Py_DECREF(rows);
    return made;
}

}  // namespace zelk::module
