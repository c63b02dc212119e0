#!/usr/bin/env python3
"""Load on the master server: listing clients and announcing hosts at once.

Starts tools/master_server/master_server.py on a free loopback port (or
uses --url), then for --seconds keeps --listers clients listing the games
and --hosts hosts announcing theirs (each host from an address of its own,
127.0.0.2 and up, as hosts on different machines are), every client
sending its next request as soon as the last one is answered. Reports, per
kind of request, how many were made, how many failed (no connection, a
time-out, a status other than 200, a reply without "Result=Ok", a List
missing games that had been announced) and the latency (median, 95th and
99th percentile, largest). Exit status 1 when any request failed.

Python 3 standard library only.
"""

import argparse
import http.client
import os
import re
import subprocess
import sys
import threading
import time
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))


class Tally:
    """Latencies and failures of one kind of request, from many threads."""

    def __init__(self, name):
        self.name = name
        self.lock = threading.Lock()
        self.latencies = []
        self.errors = {}

    def add(self, seconds, error=None):
        with self.lock:
            self.latencies.append(seconds)
            if error:
                self.errors[error] = self.errors.get(error, 0) + 1

    def failed(self):
        return sum(self.errors.values())

    def report(self):
        times = sorted(self.latencies)
        if not times:
            return "%-7s no requests" % self.name

        def at(fraction):
            return times[min(len(times) - 1, int(fraction * len(times)))] * 1000

        line = "%-7s %6d requests  %5d failed  latency ms: median %6.1f  p95 %6.1f  p99 %6.1f  max %6.1f" % (
            self.name, len(times), self.failed(), at(0.5), at(0.95), at(0.99), times[-1] * 1000)
        for error, count in sorted(self.errors.items()):
            line += "\n          %6d x %s" % (count, error)
        return line


def request(host, port, path, source, timeout):
    """(status, body) of one GET, from the source address."""
    connection = http.client.HTTPConnection(host, port, timeout=timeout, source_address=(source, 0))
    try:
        connection.request("GET", path)
        response = connection.getresponse()
        return response.status, response.read()
    finally:
        connection.close()


def main():
    parser = argparse.ArgumentParser(description="load test of the Barrowgun master server")
    parser.add_argument("--url", help="a running master (default: start one on a free port)")
    parser.add_argument("--listers", type=int, default=200, help="clients listing (default 200)")
    parser.add_argument("--hosts", type=int, default=50, help="hosts announcing (default 50)")
    parser.add_argument("--seconds", type=float, default=30.0, help="length of the run (default 30)")
    parser.add_argument("--timeout", type=float, default=10.0,
                        help="seconds a request may take before it counts as failed (default 10, the game's)")
    args = parser.parse_args()

    master = None
    url = args.url
    if not url:
        master = subprocess.Popen([sys.executable, os.path.join(HERE, "master_server.py"), "--port", "0"],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        url = re.search(r"http://\S+", master.stdout.readline()).group(0)
    parts = urllib.parse.urlsplit(url)
    host, port, path = parts.hostname, parts.port, parts.path

    lists = Tally("List")
    updates = Tally("Update")
    announced = set()
    announced_lock = threading.Lock()
    stop = threading.Event()
    # Everyone starts together, after every thread exists.
    start = threading.Barrier(args.listers + args.hosts + 1)

    def hosting(index):
        source = "127.0.%d.%d" % (2 + index // 250, 2 + index % 250)
        game_port = 24400 + index
        start.wait()
        battle = 0
        while not stop.is_set():
            battle = battle % 10 + 1
            query = urllib.parse.urlencode({"Action": "Update", "Name": "Load host %d" % index, "Version": "3.0",
                                            "GameId": "16", "Port": game_port, "MinPlayers": 2, "MaxPlayers": 8,
                                            "CurPlayers": 1 + battle % 4, "CurBattle": battle, "Battles": 10,
                                            "State": 12})
            began = time.monotonic()
            try:
                status, body = request(host, port, path + "?" + query, source, args.timeout)
                error = None if status == 200 and b"Result=Ok" in body else "Update: status %d, %r" % (
                    status, body[:60])
                if not error:
                    with announced_lock:
                        announced.add("%s,%d" % (source, game_port))
            except Exception as e:  # noqa: BLE001 - every failure is counted
                error = "Update: %s" % type(e).__name__
            updates.add(time.monotonic() - began, error)

    def listing():
        start.wait()
        while not stop.is_set():
            with announced_lock:
                expected = set(announced)
            began = time.monotonic()
            try:
                status, body = request(host, port, path + "?Action=List&Version=3.0&GameId=16", "127.0.0.1",
                                       args.timeout)
                text = body.decode("latin-1")
                listed = {",".join(line.split(",")[6:8]) for line in text.split("\r\n")[3:] if line}
                error = None
                if status != 200 or "Result=Ok" not in text:
                    error = "List: status %d, %r" % (status, body[:60])
                elif not expected <= listed:
                    error = "List: announced games missing"
            except Exception as e:  # noqa: BLE001
                error = "List: %s" % type(e).__name__
            lists.add(time.monotonic() - began, error)

    threads = [threading.Thread(target=hosting, args=(i,), daemon=True) for i in range(args.hosts)]
    threads += [threading.Thread(target=listing, daemon=True) for _ in range(args.listers)]
    for t in threads:
        t.start()
    start.wait()
    began = time.monotonic()
    time.sleep(args.seconds)
    stop.set()
    for t in threads:
        t.join(args.timeout + 5)
    elapsed = time.monotonic() - began
    if master:
        master.terminate()
        master.wait()

    print("master load: %d listing clients and %d announcing hosts for %.0f s against %s" % (
        args.listers, args.hosts, elapsed, url))
    print(lists.report())
    print(updates.report())
    total = len(lists.latencies) + len(updates.latencies)
    print("%d requests, %.0f a second, %d failed" % (total, total / elapsed, lists.failed() + updates.failed()))
    return 1 if lists.failed() or updates.failed() else 0


if __name__ == "__main__":
    sys.exit(main())
