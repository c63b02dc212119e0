"""The master server (tools/master_server/master_server.py): what one
address may announce, the size of its replies, the bytes of names, and the
threads slow connections can take; then a short load of listing clients and
announcing hosts at once (the long one is `make master-load`)."""

import http.client
import os
import socket
import subprocess
import sys
import threading
import time
import unittest
import urllib.parse

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "..", "tools", "master_server")
sys.path.insert(0, TOOL)

import master_server  # noqa: E402


def update(registry, address, port, name="Game"):
    params = {"Action": ["Update"], "Name": [name], "Port": [str(port)], "MinPlayers": ["2"], "MaxPlayers": ["8"],
              "CurPlayers": ["1"], "CurBattle": ["1"], "Battles": ["10"], "State": ["12"]}
    return registry.handle(address, params)


class RegistryTest(unittest.TestCase):
    def test_one_address_holds_at_most_its_share_of_the_games(self):
        registry = master_server.Registry(3600, 1024, max_per_address=16)
        for port in range(1, 17):
            self.assertEqual(update(registry, "10.0.0.1", port)[0], True, port)
        self.assertEqual(update(registry, "10.0.0.1", 17), (False, "Too many games from your address.", []))
        # Its own games may still be re-announced; other addresses go on.
        self.assertTrue(update(registry, "10.0.0.1", 16)[0])
        self.assertTrue(update(registry, "10.0.0.2", 17)[0])
        registry.handle("10.0.0.1", {"Action": ["Remove"], "Port": ["1"]})
        self.assertTrue(update(registry, "10.0.0.1", 17)[0])
        # The whole registry is still bounded by its size.
        small = master_server.Registry(3600, 4, max_per_address=16)
        for port in range(1, 5):
            self.assertTrue(update(small, "10.0.0.3", port)[0])
        self.assertEqual(update(small, "10.0.0.4", 1)[1], "The master server is full.")

    def test_every_list_reply_fits_what_the_game_reads(self):
        cases = [
            # (games, name length): long names overflow 64 KiB well before 1024 games
            (1024, 63), (1024, 20), (700, 63), (600, 40), (10, 63), (0, 0),
        ]
        for games, length in cases:
            with self.subTest(games=games, length=length):
                registry = master_server.Registry(3600, 1024, max_per_address=16)
                for i in range(games):
                    address = "192.168.%d.%d" % (i // 16 // 250, i // 16 % 250 + 1)
                    self.assertTrue(update(registry, address, 20000 + i % 16, "N" * length + ",\r\nx")[0])
                ok, message, lines = registry.handle("10.9.9.9", {"Action": ["List"]})
                body = master_server.reply_body(ok, message, lines)
                self.assertLessEqual(len(body), master_server.MAX_REPLY_BYTES)
                self.assertEqual(len(body), len(b"Result\r\nResult=Ok\r\nMessage=" + message.encode() + b"\r\n") +
                                 sum(len(line) + 2 for line in lines))
                if len(lines) == games:
                    self.assertEqual(message, "%d servers" % games)
                else:
                    self.assertEqual(message, "%d of %d servers" % (len(lines), games))
                    # Full: not one more game would have fitted.
                    self.assertGreater(len(body) + len(lines[-1]) + 2 + master_server.LIST_HEADER_BYTES,
                                       master_server.MAX_REPLY_BYTES)
                for line in lines:
                    self.assertEqual(len(line.split(",")), 9, line)
                self.assertEqual(lines, sorted(lines, key=lambda l: (l.split(",")[6], int(l.split(",")[7]))))


    def test_the_list_message_counts_its_games_in_words(self):
        for games, message in [(0, "0 servers"), (1, "1 server"), (2, "2 servers")]:
            with self.subTest(games=games):
                registry = master_server.Registry(3600, 1024, max_per_address=16)
                for port in range(games):
                    self.assertTrue(update(registry, "10.0.0.1", 20000 + port)[0])
                self.assertEqual(registry.handle("10.9.9.9", {"Action": ["List"]})[1], message)


class ServerTest(unittest.TestCase):
    """The master's HTTP server in this process, on a free loopback port."""

    def start(self, **limits):
        self.registry = master_server.Registry(3600, 1024)
        self.server = master_server.make_server(self.registry, "127.0.0.1", 0, **limits)
        self.port = self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def tearDown(self):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join(5)

    def get(self, query, timeout=10):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)
        try:
            connection.request("GET", "/master?" + query)
            response = connection.getresponse()
            return response.status, response.read()
        finally:
            connection.close()

    def test_names_round_trip_byte_for_byte(self):
        self.start()
        # The game escapes each of its single bytes (Windows-1252).
        for name in (b"Ren\xe9e", b"\xc6sir \xfe\xfc", b"Caf\xe9 50\xb0"):
            with self.subTest(name=name):
                escaped = "".join("%%%02X" % b for b in name)
                status, body = self.get("Action=Update&Name=%s&Port=%d&MinPlayers=2&MaxPlayers=8&CurPlayers=1"
                                        "&CurBattle=1&Battles=2&State=12" % (escaped, 30000 + name[0]))
                self.assertEqual(status, 200)
                self.assertIn(b"Result=Ok", body)
                status, body = self.get("Action=List")
                self.assertIn(b"\r\n" + name + b",2,8,1,1,2,127.0.0.1,", body)

    def test_silent_connections_take_a_bounded_number_of_threads(self):
        before = threading.active_count()
        self.start(max_connections=8, request_seconds=1.0)
        silent = []
        for _ in range(24):
            s = socket.create_connection(("127.0.0.1", self.port))
            silent.append(s)
        time.sleep(0.5)
        # The accept loop, the reaper and at most 8 connections' threads.
        self.assertLessEqual(threading.active_count(), before + 2 + 8)
        # The silent ones are cut after their time; a real request then gets through.
        began = time.monotonic()
        status, body = self.get("Action=List", timeout=30)
        self.assertEqual(status, 200)
        self.assertIn(b"Result=Ok", body)
        self.assertLess(time.monotonic() - began, 30)
        for s in silent:
            s.close()


class ShortLoadTest(unittest.TestCase):
    """A few seconds of the load test: every request answered."""

    def test_listing_clients_and_announcing_hosts_at_once(self):
        result = subprocess.run([sys.executable, os.path.join(TOOL, "load_test.py"), "--listers", "40",
                                 "--hosts", "10", "--seconds", "3"], capture_output=True, text=True, timeout=120)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn(" 0 failed", result.stdout)


if __name__ == "__main__":
    unittest.main()
