// zlib's inflater for zelk-table in the page: there is none in the module
// (emscripten's zlib would be a download). The page inflates gzip catalogs
// with the browser's own DecompressionStream before the module reads them,
// so these are reached only by gzip inside gzip; they say so.
#include <zlib.h>

namespace {
char NOT_HERE[] = "gzip inside gzip: the page inflates one layer; inflate the file before giving it";
}

extern "C" {

int inflateInit2_(z_streamp stream, int, const char*, int) {
    stream->msg = NOT_HERE;
    return Z_OK;
}

int inflate(z_streamp stream, int) {
    stream->msg = NOT_HERE;
    return Z_DATA_ERROR;
}

int inflateReset(z_streamp) { return Z_OK; }

int inflateEnd(z_streamp) { return Z_OK; }

}  // extern "C"
