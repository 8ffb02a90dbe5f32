#!/usr/bin/env python3
"""Serves the web build's site folder and prints its address (the first line of its output).

usage: serve.py SITE [--host ADDRESS] [--port N] [--cert FILE --key FILE]

--host: the address to listen on (127.0.0.1 by default; 0.0.0.0 for every network).
--port: the port (0 or none: a free one).
--cert/--key: a certificate and its private key (PEM): the site is served over HTTPS.

A file's precompressed copy beside it (FILE.br, FILE.gz) is sent with its Content-Encoding
when the request accepts that encoding.
"""
import argparse
import functools
import http.server
import ipaddress
import os
import socket
import ssl
import sys

# Best first: the encodings the build writes beside each file, and their file endings.
ENCODINGS = (('br', '.br'), ('gzip', '.gz'))


def accepted(header):
    """The encodings an Accept-Encoding header allows (q=0 refuses one)."""
    allowed = set()
    for part in header.split(','):
        name, _, params = part.strip().partition(';')
        q = params.strip()
        if q.startswith('q=') and float(q[2:] or 0) == 0:
            continue
        allowed.add(name.strip().lower())
    return allowed


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = 'HTTP/1.1'  # connections kept open: a TLS handshake per file is slow on a phone
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.webmanifest': 'application/manifest+json',
                      '.js': 'text/javascript', '.svg': 'image/svg+xml', '.data': 'application/octet-stream'}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split('?')[0].endswith('/'):
            path = os.path.join(path, 'index.html')
        if os.path.isfile(path):
            allowed = accepted(self.headers.get('Accept-Encoding', ''))
            for encoding, ending in ENCODINGS:
                if encoding in allowed and os.path.isfile(path + ending):
                    return self.send_encoded(path, encoding, ending)
        return super().send_head()

    def send_encoded(self, path, encoding, ending):
        f = open(path + ending, 'rb')
        self.send_response(200)
        self.send_header('Content-Type', self.guess_type(path))
        self.send_header('Content-Encoding', encoding)
        self.send_header('Content-Length', str(os.fstat(f.fileno()).st_size))
        self.end_headers()
        return f

    def end_headers(self):
        # The service worker keeps the offline copy; the server always hands out the newest build.
        self.send_header('Cache-Control', 'no-cache')
        self.send_header('Vary', 'Accept-Encoding')
        super().end_headers()

    def log_message(self, *args):
        pass


def parse():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('site')
    parser.add_argument('--host', default='127.0.0.1')
    parser.add_argument('--port', type=int, default=0)
    parser.add_argument('--cert')
    parser.add_argument('--key')
    args = parser.parse_args()
    if bool(args.cert) != bool(args.key):
        parser.error('--cert and --key go together (a certificate and its private key)')
    if not os.path.isdir(args.site):
        parser.error(f'{args.site} is not a folder (the site: build it with scripts/web.sh --build-only)')
    return args


def is_loopback(host):
    try:
        return ipaddress.ip_address(host).is_loopback
    except ValueError:
        return host == 'localhost'


def this_machines_addresses():
    try:
        found = {a[4][0] for a in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET)}
    except OSError:
        return []
    return sorted(a for a in found if not ipaddress.ip_address(a).is_loopback)


def tell(args, port):
    """The address first (a test reads it), then on stderr what a phone needs."""
    scheme = 'https' if args.cert else 'http'
    local = is_loopback(args.host) or args.host in ('0.0.0.0', '::')
    print(f'{scheme}://localhost:{port}/' if local else f'{scheme}://{args.host}:{port}/', flush=True)
    if is_loopback(args.host):
        return
    others = this_machines_addresses() if args.host in ('0.0.0.0', '::') else [args.host]
    others = others or ["THIS-MACHINE'S-ADDRESS"]
    for a in others:
        print(f'serve: from another device: {scheme}://{a}:{port}/', file=sys.stderr)
    if not args.cert:
        print('serve: over plain http from another device the game plays, but a browser installs it and keeps '
              'its offline copy only from HTTPS (or localhost). Give --cert FILE --key FILE (a certificate the '
              'phone trusts, e.g. from your own CA or mkcert), or put the site folder on any HTTPS static host '
              '(docs/web.md).', file=sys.stderr, flush=True)


def main():
    args = parse()
    handler = functools.partial(Handler, directory=args.site)
    family = socket.AF_INET6 if ':' in args.host else socket.AF_INET
    server_class = type('Server', (http.server.ThreadingHTTPServer,), {'address_family': family})
    with server_class((args.host, args.port), handler) as server:
        if args.cert:
            context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
            try:
                context.load_cert_chain(args.cert, args.key)
            except (OSError, ssl.SSLError) as e:
                sys.exit(f'serve: cannot use the certificate {args.cert} with the key {args.key}: {e}')
            server.socket = context.wrap_socket(server.socket, server_side=True)
        tell(args, server.server_address[1])
        server.serve_forever()


if __name__ == '__main__':
    main()
