"""A stand-in for the update server, on loopback, for the update check's tests.

usage: version_server.py OPENSSL WORK_DIR

Makes a throwaway certificate for 127.0.0.1 in WORK_DIR (cert.pem, key.pem),
serves plain HTTP and HTTPS, and prints one line: the HTTP port, the HTTPS
port and a port on which nothing listens. It runs until it is killed or the program that started it ends.

Paths (the same on both ports):
  /answer/HEX                 the bytes HEX encodes, with their length
  /padded/SIZE/FILL/HEX       the bytes of HEX, then the byte FILL repeated
                              up to SIZE bytes in all
  /redirect/N/REST            N redirects in a row, the last one to /REST
  /silent                     reads the request and never answers
  /stall                      the headers and half an answer, then nothing
  /endless                    an endless answer, as fast as it is read
  /trickle                    an endless answer, 200 bytes a second
"""

import http.server
import os
import socket
import ssl
import subprocess
import sys
import threading
import time
from pathlib import Path


def make_certificate(openssl, folder):
    cert, key = folder / "cert.pem", folder / "key.pem"
    subprocess.run([openssl, "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                    "-nodes", "-keyout", str(key), "-out", str(cert), "-days", "1",
                    "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


class Handler(http.server.BaseHTTPRequestHandler):
    def setup(self):
        if isinstance(self.request, ssl.SSLSocket):
            self.request.do_handshake()
        super().setup()

    def do_GET(self):
        parts = self.path.strip("/").split("/")
        route = getattr(self, "route_" + parts[0], None)
        if route is None:
            self.send_error(404)
        else:
            route(*parts[1:])

    def route_answer(self, hex_body=""):
        self.send_body(bytes.fromhex(hex_body))

    def route_padded(self, size, fill, hex_body=""):
        body = bytes.fromhex(hex_body)
        self.send_body(body + bytes.fromhex(fill) * (int(size) - len(body)))

    def route_redirect(self, count, *rest):
        left = int(count) - 1
        target = "/" + "/".join(rest) if left == 0 else "/redirect/%d/%s" % (left, "/".join(rest))
        self.send_response(302)
        self.send_header("Location", target)
        self.send_header("Content-Length", "0")
        self.end_headers()

    def route_silent(self):
        self.wait_for_client_to_go()

    def route_stall(self):
        self.send_response(200)
        self.send_header("Content-Length", "100")
        self.end_headers()
        self.wfile.write(b'{"linux": "1.')
        self.wfile.flush()
        self.wait_for_client_to_go()

    def route_endless(self):
        self.send_endless(b" " * 16384, 0)

    def route_trickle(self):
        self.send_endless(b" " * 50, 0.25)

    def send_body(self, body):
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def send_endless(self, chunk, pause):
        self.send_response(200)
        self.end_headers()
        try:
            while True:
                self.wfile.write(chunk)
                self.wfile.flush()
                time.sleep(pause)
        except OSError:
            pass

    def wait_for_client_to_go(self):
        try:
            self.rfile.read(1)
        except OSError:
            pass

    def log_message(self, *args):
        pass


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        pass  # clients that refuse the certificate or hang up are part of the tests


def serve(server):
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server.server_address[1]


def unused_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def main():
    openssl, folder = sys.argv[1], Path(sys.argv[2])
    cert, key = make_certificate(openssl, folder)

    plain = Server(("127.0.0.1", 0), Handler)
    secure = Server(("127.0.0.1", 0), Handler)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    # The handshake happens in the handler's thread, so a client that never
    # finishes it holds up no one else.
    secure.socket = context.wrap_socket(secure.socket, server_side=True, do_handshake_on_connect=False)

    print(serve(plain), serve(secure), unused_port(), flush=True)
    # A test program that was killed cannot stop the server; its end is noticed here.
    parent = os.getppid()
    while os.getppid() == parent:
        time.sleep(0.5)


if __name__ == "__main__":
    main()
