#!/usr/bin/env python3
"""A small HTTPS file server for tests: serves a folder on 127.0.0.1 with a given certificate.

Beside a served file NAME, a file NAME.status holds a status code to answer instead, NAME.drop makes
the server close the connection without answering, NAME.hang makes it never answer, and NAME.nolength
makes it send the body without a length, ending it by closing the connection.
A path naming a folder is answered with the folder's file "_", so one path can be both an answer and
a folder of further answers (a graph host's "/me" and "/me/permissions"). DELETE is answered like GET.
Every request line is appended to requests.log in the served folder, and the request line with its
headers, one "Name: value" a line and a blank line after, to headers.log. Prints the port on stdout.
"""
import http.server
import os
import ssl
import sys
import threading
import time


def main():
    # The folder may be given relative to the working folder; requests resolve inside its absolute path.
    root, cert, key = os.path.abspath(sys.argv[1]), sys.argv[2], sys.argv[3]
    port = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    log_lock = threading.Lock()

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def _serve(self, body_in=b""):
            with log_lock:
                with open(os.path.join(root, "requests.log"), "a") as f:
                    f.write("%s %s\n" % (self.command, self.path))
                with open(os.path.join(root, "headers.log"), "a") as f:
                    f.write("%s %s\n" % (self.command, self.path))
                    for name, value in self.headers.items():
                        f.write("%s: %s\n" % (name, value))
                    f.write("\n")
            path = self.path.split("?", 1)[0].lstrip("/")
            local = os.path.normpath(os.path.join(root, path))
            if local != root and not local.startswith(root + os.sep):
                self.send_error(403)
                return
            if os.path.isdir(local) and os.path.isfile(os.path.join(local, "_")):
                local = os.path.join(local, "_")
            if os.path.exists(local + ".drop"):
                self.close_connection = True
                self.connection.shutdown(2)
                return
            if os.path.exists(local + ".hang"):
                time.sleep(3600)
                return
            status = 200
            if os.path.exists(local + ".status"):
                with open(local + ".status") as f:
                    status = int(f.read().strip())
            if not os.path.isfile(local):
                status = 404 if status == 200 else status
                body = b"not found"
            else:
                with open(local, "rb") as f:
                    body = f.read()
            self.send_response(status)
            if os.path.exists(local + ".nolength"):
                self.send_header("Connection", "close")
                self.close_connection = True
            else:
                self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def do_GET(self):
            self._serve()

        def do_DELETE(self):
            self._serve()

        def do_POST(self):
            length = int(self.headers.get("Content-Length", "0"))
            body = self.rfile.read(length)
            with log_lock:
                with open(os.path.join(root, "posts.log"), "ab") as f:
                    f.write(self.path.encode() + b" " + body + b"\n")
            self._serve(body)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
