"""Serves the web page's directory on this machine over http and prints its address.

Usage: serve.py SITE_DIRECTORY PORT
WebAssembly needs its own media type (application/wasm) to be compiled as it
streams; the page works without it, more slowly.
"""
import functools
import http.server
import sys


def main() -> None:
    if len(sys.argv) != 3:
        sys.exit("usage: serve.py SITE_DIRECTORY PORT")
    site, port_text = sys.argv[1], sys.argv[2]
    try:
        port = int(port_text)
    except ValueError:
        sys.exit(f"serve.py: the port {port_text!r} is not a number; give one from 1024 to 65535")
    handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=site)
    handler.func.extensions_map = {**handler.func.extensions_map, ".wasm": "application/wasm"}
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"Open http://127.0.0.1:{port}/ (Ctrl-C ends)", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
