#!/usr/bin/env python3
"""A master server for Barrowgun: hosts announce their games here and
players list them from the server browser.

It answers HTTP GET requests on one path (default /master) with the query
parameters the game sends:

  Action=List          the announced games, one line each
  Action=Update        a host announces or refreshes its game
  Action=UpdateClient  a client's keep-alive
  Action=Remove        a host takes its game down
  Action=Logout        a client leaves

A game is keyed by the address the request came from and its Port
parameter, so a host can only change or remove its own entry; one address
holds at most --max-per-address games. Games that stop updating are
forgotten after --expire seconds (hosts re-announce at least every 1800 s
in the lobby and at every battle).

Replies are text with CR LF line ends:

  Result
  Result=Ok
  Message=<text>
  <name>,<min>,<max>,<current>,<battle>,<battles>,<address>,<port>,<state>

Every reply body stays within --max-reply-bytes (64 KiB, the most the game
reads): a List that would be longer lists the games that fit, in address
order, and its Message says how many there are in all. Texts travel as the
game's single bytes (Windows-1252): queries are decoded, and replies
encoded, as Latin-1, so every byte comes back as it went.

Each connection is served by a thread of its own, at most
--max-connections at once (further ones wait, unread, until one ends), and
a connection is closed --request-seconds after it was accepted whatever it
is doing, so slow or silent clients cannot hold the threads.

Python 3 standard library only.
"""

import argparse
import http.server
import socket
import sys
import threading
import time
import urllib.parse

GAME_ID = "16"
MAX_NAME = 63
# The game stops reading a reply past 64 KiB (net/master_reply.h).
MAX_REPLY_BYTES = 64 * 1024
# Room the Result lines and the longest Message of a List take.
LIST_HEADER_BYTES = 64
ENCODING = "latin-1"


def clean_name(text):
    """A server name that cannot break the reply's lines or fields."""
    kept = "".join(c for c in text if c.isprintable() and c not in ",\r\n")
    return kept.strip()[:MAX_NAME] or "Server"


def read_int(params, key, low, high):
    """The parameter as an int within [low, high], or None."""
    try:
        value = int(params.get(key, [""])[0])
    except ValueError:
        return None
    return value if low <= value <= high else None


def reply_body(ok, message, lines):
    """The reply's bytes."""
    body = "\r\n".join(["Result", "Result=" + ("Ok" if ok else "Fail"), "Message=" + message] + lines)
    return (body + "\r\n").encode(ENCODING, "replace")


class Registry:
    """The announced games, keyed by (address, port)."""

    def __init__(self, expire_seconds, max_servers, clock=time.monotonic, max_per_address=16,
                 max_reply_bytes=MAX_REPLY_BYTES):
        self.expire_seconds = expire_seconds
        self.max_servers = max_servers
        self.max_per_address = max_per_address
        self.max_reply_bytes = max_reply_bytes
        self.clock = clock
        self.lock = threading.Lock()
        self.servers = {}

    def listing(self):
        """(message, lines): the games in address order, as many as fit the reply."""
        budget = self.max_reply_bytes - LIST_HEADER_BYTES
        lines = []
        for (host, port), s in sorted(self.servers.items()):
            line = ",".join(str(v) for v in (s["name"], s["min"], s["max"], s["cur"], s["battle"], s["battles"],
                                             host, port, s["state"]))
            budget -= len(line.encode(ENCODING, "replace")) + 2
            if budget < 0:
                break
            lines.append(line)
        total = len(self.servers)
        if len(lines) == total:
            return "%d %s" % (total, "server" if total == 1 else "servers"), lines
        return "%d of %d servers" % (len(lines), total), lines

    def expire(self):
        now = self.clock()
        for key in [k for k, v in self.servers.items() if now - v["seen"] > self.expire_seconds]:
            del self.servers[key]

    def handle(self, address, params):
        """(ok, message, extra lines) for one request."""
        action = params.get("Action", [""])[0]
        game_id = params.get("GameId", [GAME_ID])[0]
        if game_id != GAME_ID:
            return False, "Unknown game.", []
        with self.lock:
            self.expire()
            if action == "List":
                message, lines = self.listing()
                return True, message, lines
            if action == "Update":
                port = read_int(params, "Port", 1, 65535)
                if port is None:
                    return False, "Bad port.", []
                values = {}
                for key, field, low, high in (("MinPlayers", "min", 0, 64), ("MaxPlayers", "max", 0, 64),
                                              ("CurPlayers", "cur", 0, 64), ("CurBattle", "battle", 0, 1000),
                                              ("Battles", "battles", 0, 1000), ("State", "state", 0, 100)):
                    values[field] = read_int(params, key, low, high)
                    if values[field] is None:
                        return False, "Bad %s." % key, []
                key = (address, port)
                if key not in self.servers:
                    if len(self.servers) >= self.max_servers:
                        return False, "The master server is full.", []
                    if sum(1 for host, _ in self.servers if host == address) >= self.max_per_address:
                        return False, "Too many games from your address.", []
                values["name"] = clean_name(params.get("Name", [""])[0])
                values["seen"] = self.clock()
                self.servers[key] = values
                return True, "", []
            if action == "Remove":
                port = read_int(params, "Port", 1, 65535)
                if port is None:
                    return False, "Bad port.", []
                self.servers.pop((address, port), None)
                return True, "", []
            if action in ("UpdateClient", "Logout"):
                return True, "", []
        return False, "Unknown action.", []


def make_handler(registry, path, request_log):
    class Handler(http.server.BaseHTTPRequestHandler):
        # A client that stops sending mid-request is dropped.
        timeout = 10
        server_version = "BarrowgunMaster/1.0"

        def do_GET(self):
            url = urllib.parse.urlsplit(self.path)
            if request_log:
                with registry.lock:
                    request_log.write(self.requestline + "\n")
                    request_log.flush()
            if url.path != path:
                self.send_error(404)
                return
            # The game escapes its single bytes: they decode as Latin-1.
            params = urllib.parse.parse_qs(url.query, keep_blank_values=True, encoding=ENCODING)
            ok, message, lines = registry.handle(self.client_address[0], params)
            data = reply_body(ok, message, lines)
            self.send_response(200)
            self.send_header("Content-Type", "text/plain; charset=iso-8859-1")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def log_message(self, format, *args):
            sys.stderr.write("%s %s %s\n" % (time.strftime("%Y-%m-%d %H:%M:%S"), self.client_address[0],
                                             format % args))

    return Handler


class BoundedServer(http.server.ThreadingHTTPServer):
    """ThreadingHTTPServer with at most max_connections threads at once;
    the accept loop waits for a free one (connections queue in the listen
    backlog meanwhile), and every connection is closed request_seconds
    after it was accepted."""

    daemon_threads = True
    block_on_close = False
    request_queue_size = 256

    def __init__(self, address, handler, max_connections=64, request_seconds=10.0):
        self.slots = threading.BoundedSemaphore(max_connections)
        self.request_seconds = request_seconds
        self.open_lock = threading.Lock()
        self.open_connections = {}
        super().__init__(address, handler)
        self.closing = threading.Event()
        reaper = threading.Thread(target=self.reap, daemon=True)
        reaper.start()

    def process_request(self, request, client_address):
        self.slots.acquire()
        with self.open_lock:
            self.open_connections[request] = time.monotonic()
        try:
            super().process_request(request, client_address)
        except BaseException:
            self.forget(request)
            raise

    def process_request_thread(self, request, client_address):
        try:
            super().process_request_thread(request, client_address)
        finally:
            self.forget(request)

    def forget(self, request):
        with self.open_lock:
            self.open_connections.pop(request, None)
        self.slots.release()

    def reap(self):
        """Cuts connections that outlived their time: their threads end."""
        while not self.closing.wait(0.5):
            now = time.monotonic()
            with self.open_lock:
                late = [r for r, since in self.open_connections.items() if now - since > self.request_seconds]
            for request in late:
                try:
                    request.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass

    def server_close(self):
        self.closing.set()
        super().server_close()


def make_server(registry, bind, port, path="/master", request_log=None, max_connections=64, request_seconds=10.0):
    """The master's HTTP server on (bind, port), not yet serving."""
    return BoundedServer((bind, port), make_handler(registry, path, request_log), max_connections, request_seconds)


def main():
    parser = argparse.ArgumentParser(description="Barrowgun master server")
    parser.add_argument("--bind", default="127.0.0.1",
                        help="address to listen on (0.0.0.0: every interface; default 127.0.0.1)")
    parser.add_argument("--port", type=int, default=28900, help="TCP port (0: any free one; default 28900)")
    parser.add_argument("--path", default="/master", help="path of the master's URL (default /master)")
    parser.add_argument("--expire", type=float, default=3700.0,
                        help="seconds after which a game that stopped updating is forgotten (default 3700)")
    parser.add_argument("--max-servers", type=int, default=1024, help="games kept at most (default 1024)")
    parser.add_argument("--max-per-address", type=int, default=16,
                        help="games one address may announce at most (default 16)")
    parser.add_argument("--max-reply-bytes", type=int, default=MAX_REPLY_BYTES,
                        help="largest reply body (default %d, the most the game reads)" % MAX_REPLY_BYTES)
    parser.add_argument("--max-connections", type=int, default=64,
                        help="connections served at once, one thread each (default 64)")
    parser.add_argument("--request-seconds", type=float, default=10.0,
                        help="a connection is closed this long after it was accepted (default 10, as long as "
                             "the game waits for an answer)")
    parser.add_argument("--lifetime", type=float, default=0.0, help="exit after this many seconds (0: never)")
    parser.add_argument("--request-log", help="append every request line to this file")
    args = parser.parse_args()

    registry = Registry(args.expire, args.max_servers, max_per_address=args.max_per_address,
                        max_reply_bytes=args.max_reply_bytes)
    request_log = open(args.request_log, "a", encoding=ENCODING) if args.request_log else None
    server = make_server(registry, args.bind, args.port, args.path, request_log, args.max_connections,
                         args.request_seconds)
    host, port = server.server_address[:2]
    print("master server listening on http://%s:%d%s" % (host, port, args.path), flush=True)
    if args.lifetime > 0:
        timer = threading.Timer(args.lifetime, server.shutdown)
        timer.daemon = True
        timer.start()
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()
        if request_log:
            request_log.close()


if __name__ == "__main__":
    main()
