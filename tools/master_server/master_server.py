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
parameter, so a host can only change or remove its own entry. Games that
stop updating are forgotten after --expire seconds (hosts re-announce at
least every 1800 s in the lobby and at every battle).

Replies are text with CR LF line ends:

  Result
  Result=Ok
  Message=<text>
  <name>,<min>,<max>,<current>,<battle>,<battles>,<address>,<port>,<state>

Python 3 standard library only.
"""

import argparse
import http.server
import sys
import threading
import time
import urllib.parse

GAME_ID = "16"
MAX_NAME = 63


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


class Registry:
    """The announced games, keyed by (address, port)."""

    def __init__(self, expire_seconds, max_servers, clock=time.monotonic):
        self.expire_seconds = expire_seconds
        self.max_servers = max_servers
        self.clock = clock
        self.lock = threading.Lock()
        self.servers = {}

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
                lines = [",".join(str(v) for v in (
                    s["name"], s["min"], s["max"], s["cur"], s["battle"], s["battles"],
                    host, port, s["state"])) for (host, port), s in sorted(self.servers.items())]
                return True, "%d servers" % len(lines), lines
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
                if key not in self.servers and len(self.servers) >= self.max_servers:
                    return False, "The master server is full.", []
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
            params = urllib.parse.parse_qs(url.query, keep_blank_values=True)
            ok, message, lines = registry.handle(self.client_address[0], params)
            body = "\r\n".join(["Result", "Result=" + ("Ok" if ok else "Fail"), "Message=" + message] + lines)
            data = (body + "\r\n").encode("latin-1", "replace")
            self.send_response(200)
            self.send_header("Content-Type", "text/plain; charset=iso-8859-1")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def log_message(self, format, *args):
            sys.stderr.write("%s %s %s\n" % (time.strftime("%Y-%m-%d %H:%M:%S"), self.client_address[0],
                                             format % args))

    return Handler


def main():
    parser = argparse.ArgumentParser(description="Barrowgun master server")
    parser.add_argument("--bind", default="127.0.0.1",
                        help="address to listen on (0.0.0.0: every interface; default 127.0.0.1)")
    parser.add_argument("--port", type=int, default=28900, help="TCP port (0: any free one; default 28900)")
    parser.add_argument("--path", default="/master", help="path of the master's URL (default /master)")
    parser.add_argument("--expire", type=float, default=3700.0,
                        help="seconds after which a game that stopped updating is forgotten (default 3700)")
    parser.add_argument("--max-servers", type=int, default=1024, help="games kept at most (default 1024)")
    parser.add_argument("--lifetime", type=float, default=0.0, help="exit after this many seconds (0: never)")
    parser.add_argument("--request-log", help="append every request line to this file")
    args = parser.parse_args()

    registry = Registry(args.expire, args.max_servers)
    request_log = open(args.request_log, "a", encoding="latin-1") if args.request_log else None
    server = http.server.ThreadingHTTPServer((args.bind, args.port),
                                             make_handler(registry, args.path, request_log))
    server.daemon_threads = True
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
