#!/usr/bin/env python3
"""The headless server of network play against hostile peers in another process.

Starts tools/netserver on a copy of the sample data folder (16 start
positions in the air added, the idle time 4 s) and drives it over real
sockets from this process. Eight honest clients log on, join and fly
circles, each reading at most 4096 bytes a frame of 25 ms as the project's
client does, while the cases of a table do their worst, one after another.
After each case: every honest client is still connected, has the other
honest airplanes where their owners fly them (within the distance flown in
0.3 s, plus 5 m) and each honest name with its airplane in the server's
player list, and the server's resident memory stayed within its budget
above the memory after the honest clients joined. Frame rate, worst frame
and the newcomer's log-on time are printed beside their budgets.

Every byte on the wire is written here from the protocol's own tables
(frames: a 32-bit little-endian length, then the payload; payloads: a
32-bit command, then its fields), not from the project's code.

  hostilepeer.py --server NETSERVER --data SAMPLEFOLDER
                 [--flood-seconds N] [--cases NAME,...] [--keep] [--verbose]

--flood-seconds sets how long the chat flood runs (10 s by default; the
figures of the documentation come from 60 s); --cases runs only the cases
whose names contain one of the words. Exit code 0 when every check held.
"""

import argparse
import math
import os
import re
import resource
import shutil
import signal
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time

VERSION = 20060828
FRAME = 0.025             # s: the honest clients' frame, as the project's client
CLIENT_READ = 4096        # bytes an honest client reads a frame
HONEST = 8
SPEED = 80.0              # m/s of the honest circles
RADIUS = 800.0
MEMORY_BUDGET_MB = 16.0   # above the memory once the honest clients flew
HELD_CONNECTIONS = 1000

# Command numbers of the protocol.
LOGON, ERROR, ADDOBJECT, JOINREQUEST, JOINAPPROVED, JOINREJECTED = 1, 3, 5, 8, 9, 10
AIRSTATE, AIRPLANEDEAD, KILLSERVER, SCENERYDONE, TARGET, DAMAGE = 11, 13, 15, 16, 18, 22
YOURAIRPLANE, RESENDAIRPLANE, TEXTMESSAGE, LISTPLAYERS = 23, 27, 32, 37


# ---- payloads ----

def frame(payload):
    return struct.pack("<I", len(payload)) + payload


def text_field(text, size):
    data = text.encode("latin-1")[:size - 1]
    return data + b"\0" * (size - len(data))


def logon(name, version=VERSION):
    return struct.pack("<I", LOGON) + text_field(name, 16) + struct.pack("<I", version)


def chat(text):
    body = struct.pack("<III", TEXTMESSAGE, 0, 0) + text.encode("latin-1")[:243] + b"\0"
    length = min((len(text) + 16) & ~3, 256)
    return (body + b"\0" * 4)[:length]


def join(start, airplane="SAMPLE_TEAMJET", iff=1, fuel=100):
    return (struct.pack("<IHH", JOINREQUEST, iff, 0) + text_field(airplane, 32) + text_field(start, 32) +
            struct.pack("<HHH", 1, fuel, 0))


def angle(a):
    """An angle on the wire: pi/32768 rad a step."""
    return max(-32768, min(32767, int(round(a * 32768.0 / math.pi))))


def air_state(key, remote_time, position, velocity):
    """The full form (form word 3) of an airplane flying level along its velocity."""
    x, y, z = position
    vx, vy, vz = velocity
    heading = math.atan2(-vx, vz)
    return (struct.pack("<IfIhH", AIRSTATE, remote_time, key, 3, 0) + struct.pack("<3f", x, y, z) +
            struct.pack("<3h", angle(heading), 0, 0) +
            struct.pack("<3h", int(vx * 10), int(vy * 10), int(vz * 10)) + struct.pack("<3h", 0, 0, 0) +
            struct.pack("<h", 100) + struct.pack("<4h", 0, 0, 0, 0) + struct.pack("<h", 0) +
            struct.pack("<2f", 1000.0, 0.0) + struct.pack("<h", 5) + struct.pack("<B", 0) + bytes(5) +
            struct.pack("<h", 0) + struct.pack("<B", 60) + struct.pack("<4b", 0, 0, 0, 0) +
            struct.pack("<h", 0) + struct.pack("<3f", 0.0, 0.0, 0.0) + bytes(3))


def damage(victim, attacker, points=3, kind=1):
    return struct.pack("<IIIiihh", DAMAGE, 1, victim, 1, attacker, points, kind)


def bare(command):
    return struct.pack("<I", command)


def frames_of(data):
    """The whole frames at the front of data: a list of payloads, and the bytes used."""
    out, at = [], 0
    while at + 4 <= len(data):
        (n,) = struct.unpack_from("<I", data, at)
        if at + 4 + n > len(data):
            break
        out.append(data[at + 4:at + 4 + n])
        at += 4 + n
    return out, at


def zero_text(data):
    return data.split(b"\0", 1)[0].decode("latin-1")


def send_some(sock, data):
    """Sends what the connection takes now: the rest, or None once the connection broke."""
    try:
        while data:
            data = data[sock.send(data):]
    except BlockingIOError:
        pass
    except OSError:
        return None
    return data


# ---- the server ----

class Server:
    """netserver in its own process; its log lines and figures as they come."""

    def __init__(self, program, folder, verbose):
        env = dict(os.environ)
        env["ASAN_OPTIONS"] = (env.get("ASAN_OPTIONS", "") + ":quarantine_size_mb=8").lstrip(":")
        self.process = subprocess.Popen([program, "--data", folder, "--stats"], stdout=subprocess.PIPE,
                                        stderr=subprocess.STDOUT, env=env, text=True, errors="replace")
        self.lines, self.stats = [], []
        self.lock = threading.Lock()
        self.verbose = verbose
        self.reader = threading.Thread(target=self.read, daemon=True)
        self.reader.start()

    def read(self):
        for line in self.process.stdout:
            line = line.rstrip("\n")
            with self.lock:
                if line.startswith("stats "):
                    self.stats.append({k: float(v) for k, v in re.findall(r"(\w+)=([-0-9.]+)", line)})
                else:
                    self.lines.append(line)
            if self.verbose and not line.startswith("stats "):
                print("  server: " + line)

    def log_since(self, mark):
        with self.lock:
            return self.lines[mark:]

    def mark(self):
        with self.lock:
            return len(self.lines), len(self.stats)

    def stats_since(self, mark):
        with self.lock:
            return self.stats[mark:]

    def stop(self):
        self.process.send_signal(signal.SIGTERM)
        try:
            return self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            return -1


# ---- honest clients ----

class Honest:
    """A client that logs on, joins and flies a circle, reading as the project's client."""

    def __init__(self, port, index):
        self.index = index
        self.name = "honest%d" % (index + 1)
        self.sock = socket.create_connection(("127.0.0.1", port))
        self.sock.setblocking(False)
        self.inbox = b""
        self.out = frame(logon(self.name))
        self.connected = True
        self.scenery = False
        self.key = None
        self.approved = False
        self.airplanes = {}      # key: name text of the airplane
        self.seen = {}           # key: (position, local time received)
        self.dead = set()
        self.texts = []
        self.players = {}        # name: airplane key, from the last player list
        self.largest_gap = 0.0   # s between two states of the others
        self.last_state = None
        self.joined_at = None
        self.start = time.monotonic()
        self.center = (-14000.0 + 4000.0 * (index % 8), 1500.0 + 150.0 * index, 6000.0 * (index // 8))
        self.flush()  # the log-on goes with the connection, as the project's client sends it

    def truth(self, t):
        """Where this client flies at monotonic time t, and its velocity."""
        w = SPEED / RADIUS
        a = w * (t - self.start) + self.index
        cx, cy, cz = self.center
        return ((cx + RADIUS * math.cos(a), cy, cz + RADIUS * math.sin(a)),
                (-SPEED * math.sin(a), 0.0, SPEED * math.cos(a)))

    def send(self, payload):
        self.out += frame(payload)

    def frame_step(self, now, flying):
        if not self.connected:
            return
        try:
            data = self.sock.recv(CLIENT_READ)
            if data == b"":
                self.connected = False
                return
            self.inbox += data
        except BlockingIOError:
            pass
        except OSError:
            self.connected = False
            return
        payloads, used = frames_of(self.inbox)
        self.inbox = self.inbox[used:]
        for p in payloads:
            self.take(p, now)
        if self.key is not None and flying and (self.last_state is None or now - self.last_state >= 0.1):
            position, velocity = self.truth(now)
            self.send(air_state(self.key, now - self.start, position, velocity))
            self.last_state = now
        self.flush()

    def flush(self):
        rest = send_some(self.sock, self.out)
        self.connected = self.connected and rest is not None
        self.out = rest or b""

    def take(self, p, now):
        (command,) = struct.unpack_from("<I", p, 0)
        if command == SCENERYDONE:
            self.scenery = True
        elif command == ADDOBJECT and len(p) >= 56:
            kind, _, key = struct.unpack_from("<HHI", p, 4)
            if kind == 0:
                self.airplanes[key] = zero_text(p[40:56])
                self.dead.discard(key)
        elif command == AIRSTATE and len(p) >= 28:
            (key,) = struct.unpack_from("<I", p, 8)
            (form,) = struct.unpack_from("<h", p, 12)
            position = struct.unpack_from("<3f", p, 14 if form in (4, 5) else 16)
            last = self.seen.get(key)
            if last is not None:
                self.largest_gap = max(self.largest_gap, now - last[1])
            self.seen[key] = (position, now)
        elif command == AIRPLANEDEAD and len(p) >= 8:
            self.dead.add(struct.unpack_from("<I", p, 4)[0])
        elif command == YOURAIRPLANE and len(p) >= 8:
            self.key = struct.unpack_from("<I", p, 4)[0]
        elif command == JOINAPPROVED:
            self.approved = True
        elif command == TEXTMESSAGE and len(p) > 12:
            self.texts.append(zero_text(p[12:]))
        elif command == LISTPLAYERS and len(p) > 16:
            flags, key = struct.unpack_from("<II", p, 4)
            self.players[zero_text(p[16:])] = key if flags & 1 else None


class Flight:
    """The honest clients' frames, paced at 25 ms, with a case's peers stepped between."""

    def __init__(self, port):
        self.port = port
        self.honest = [Honest(port, k) for k in range(HONEST)]
        self.flying = True

    def run(self, seconds, step=None):
        """Runs the frames for seconds; step(now) is called each frame (a case's peers)."""
        end = time.monotonic() + seconds
        beat = time.monotonic()
        while time.monotonic() < end:
            now = time.monotonic()
            for h in self.honest:
                h.frame_step(now, self.flying)
            if step is not None and step(now) is False:
                return
            beat += FRAME
            time.sleep(max(0.0, beat - time.monotonic()))

    def until(self, condition, seconds, step=None):
        """Runs frames until condition() holds; True when it did within seconds."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            self.run(FRAME, step)
            if condition():
                return True
        return condition()

    def join_all(self):
        for k, h in enumerate(self.honest):
            if not self.until(lambda: h.scenery, 20):
                raise RuntimeError("%s got no scenery" % h.name)
            h.send(join("NET%02d" % (k + 1)))
            if not self.until(lambda: h.approved and h.key is not None, 20):
                raise RuntimeError("%s was not let join" % h.name)
            h.joined_at = time.monotonic()

    def check(self):
        """The honest clients' agreement with each other and the server: a list of faults."""
        faults = []
        for h in self.honest:
            h.players = {}
            h.send(bare(LISTPLAYERS))
        self.run(1.0)
        now = time.monotonic()
        tolerance = SPEED * 0.3 + 5.0
        for h in self.honest:
            if not h.connected:
                faults.append("%s was disconnected" % h.name)
                continue
            for other in self.honest:
                if other is h or other.key is None:
                    continue
                seen = h.seen.get(other.key)
                if other.key in h.dead or other.key not in h.airplanes:
                    faults.append("%s does not have %s's airplane" % (h.name, other.name))
                elif seen is None or now - seen[1] > 0.5:
                    faults.append("%s heard nothing of %s for 0.5 s" % (h.name, other.name))
                else:
                    truth, _ = other.truth(seen[1])
                    off = math.dist(truth, seen[0])
                    if off > tolerance:
                        faults.append("%s sees %s %.0f m off" % (h.name, other.name, off))
            names = {o.name: o.key for o in self.honest}
            for name, key in names.items():
                if h.players.get(name) != key:
                    faults.append("%s: the server lists %s with %s, not %s" % (h.name, name, h.players.get(name), key))
        return faults


# ---- hostile peers ----

class Peer:
    """A raw connection that sends what a case gives it and drains what comes."""

    def __init__(self, port, source="127.0.0.1", receive_buffer=None, read=True):
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        if receive_buffer is not None:
            self.sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
        self.sock.bind((source, 0))
        self.sock.connect(("127.0.0.1", port))
        self.sock.setblocking(False)
        self.reads = read
        self.inbox = b""
        self.out = b""
        self.closed = False

    def send(self, data):
        self.out += data
        self.pump()

    def pump(self):
        """Sends what the connection takes, reads what came: False once it is closed."""
        if self.closed:
            return False
        rest = send_some(self.sock, self.out)
        self.closed = rest is None
        self.out = rest or b""
        while self.reads and not self.closed:
            try:
                data = self.sock.recv(65536)
                if data == b"":
                    self.closed = True
                self.inbox += data
                if len(data) < 65536:
                    break
            except BlockingIOError:
                break
            except OSError:
                self.closed = True
        return not self.closed

    def texts(self):
        return [zero_text(p[12:]) for p in frames_of(self.inbox)[0] if struct.unpack_from("<I", p)[0] == TEXTMESSAGE]

    def close(self):
        self.sock.close()


def logged_on(ctx, name, joins=None):
    """A peer that logged on (and joined at a start position) before it misbehaves."""
    peer = Peer(ctx.port)
    peer.send(frame(logon(name)))
    ok = ctx.flight.until(lambda: not peer.pump() or SCENERYDONE in commands(peer), 10)
    if joins is not None and ok:
        peer.send(frame(join(joins, "SAMPLE_NAVYJET")))
        ctx.flight.until(lambda: not peer.pump() or YOURAIRPLANE in commands(peer), 10)
    return peer


def commands(peer):
    return [struct.unpack_from("<I", p)[0] for p in frames_of(peer.inbox)[0]]


def own_key(peer):
    for p in frames_of(peer.inbox)[0]:
        if struct.unpack_from("<I", p)[0] == YOURAIRPLANE:
            return struct.unpack_from("<I", p, 4)[0]
    return None


class Context:
    def __init__(self, server, flight, port, flood_seconds):
        self.server, self.flight, self.port = server, flight, port
        self.flood_seconds = flood_seconds
        self.figures = []


def flood_chat(ctx):
    """A client sends chat as fast as its socket takes it; dropped, it logs on again and goes on."""
    line = frame(chat("flood " + "x" * 200))
    burst = line * 64
    state = {"peer": None, "drops": 0}

    def step(now):
        peer = state["peer"]
        if peer is None or not peer.pump():
            if peer is not None:
                peer.close()
                state["drops"] += 1
            peer = state["peer"] = Peer(ctx.port)
            peer.send(frame(logon("flooder")))
        if len(peer.out) < len(burst):
            peer.send(burst)

    mark = ctx.server.mark()
    ctx.flight.run(ctx.flood_seconds, step)
    if state["peer"] is not None:
        state["peer"].close()
    seconds = ctx.server.stats_since(mark[1])[1:]  # the first second began before the flood
    if seconds:
        ctx.figures.append("chat flood, %d s, %d log-ons of the flooder: %.0f to %.0f frames a second (budget: at "
                           "least 38, paced at 40), worst frame %.1f ms (budget: under 50 ms), busiest %.2f ms" % (
                               len(seconds), state["drops"] + 1, min(s["frames"] for s in seconds),
                               max(s["frames"] for s in seconds), max(s["worst_frame_ms"] for s in seconds),
                               max(s["worst_busy_ms"] for s in seconds)))
    return mark[0], [r"User flooder sends too fast; told", r"User flooder has been disconnected: it went on sending "
                     r"messages faster than 4 a second"], []


def deaf_client(ctx):
    """A client with a 4 KB receive buffer that asks for an airplane every frame and never reads: the
    answers fill the system's buffers and its backlog."""
    peer = Peer(ctx.port, receive_buffer=4096, read=False)
    peer.send(frame(logon("deaf")))
    mark = ctx.server.mark()
    for h in ctx.flight.honest:
        h.largest_gap = 0.0

    resend = frame(struct.pack("<II", RESENDAIRPLANE, ctx.flight.honest[0].key))

    def step(now):
        if peer.pump():
            peer.send(resend * 10)
        return None

    ctx.flight.until(lambda: any("User deaf has been disconnected" in l for l in ctx.server.log_since(mark[0])), 30,
                     step)
    peer.close()
    seconds = ctx.server.stats_since(mark[1])
    gaps = [h.largest_gap for h in ctx.flight.honest]
    if seconds:
        ctx.figures.append("a client that never reads, %d s until dropped: worst frame %.1f ms (budget: under 50 ms), "
                           "the honest clients' longest wait between two states of another %.2f s (states go every "
                           "0.1 s)" % (len(seconds), max(s["worst_frame_ms"] for s in seconds), max(gaps)))
    return mark[0], [r"User deaf has been disconnected: (it read nothing for 10 seconds|the send queue is full)"], []


def held_connections(ctx):
    """One address opens 1,000 connections and holds them; a newcomer from 127.0.0.2 logs on."""
    mark = ctx.server.mark()
    held = []
    for _ in range(HELD_CONNECTIONS):
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.setblocking(False)
        try:
            s.connect(("127.0.0.1", ctx.port))
        except BlockingIOError:
            pass
        held.append(s)
        if len(held) % 100 == 0:
            ctx.flight.run(FRAME)
    start = time.monotonic()
    newcomer = Peer(ctx.port, source="127.0.0.2")
    newcomer.send(frame(logon("newcomer")))
    ok = ctx.flight.until(lambda: not newcomer.pump() or SCENERYDONE in commands(newcomer), 20)
    took = time.monotonic() - start
    ctx.figures.append("%d connections held by 127.0.0.1: the newcomer from 127.0.0.2 logged on after %.2f s "
                       "(budget 2 s)" % (HELD_CONNECTIONS, took))
    waiting = ctx.server.stats_since(mark[1])
    ctx.flight.run(1.0)
    for s in held:
        s.close()
    newcomer.close()
    faults = [] if ok and not newcomer.closed else ["the newcomer could not log on"]
    faults += [] if all(s["waiting"] <= 64 for s in waiting) else ["more than 64 connections waited"]
    return mark[0], [r"Connection from 127\.0\.0\.1 refused: 4 of its connections wait for their log-on already\.",
                     r"User newcomer logged on\."], faults


def idle_client(ctx):
    """A client logs on, reads everything and sends nothing."""
    mark = ctx.server.mark()
    peer = Peer(ctx.port)
    peer.send(frame(logon("sleeper")))
    ctx.flight.until(lambda: not peer.pump(), 15, lambda now: peer.pump() and None)
    told = "** You sent nothing for 4 seconds; logged out. **" in peer.texts()
    peer.close()
    return mark[0], [r"User sleeper has been disconnected: it sent nothing for 4 seconds\."], (
        [] if told else ["the sleeper was not told"])


def quick(name, build, pattern, dropped=True, joins=None, logs_on=True):
    """A case of one misdeed by a peer that logged on (and joined) first. build(ctx, peer) gives the
    bytes to send, or a list of pieces to send one every 50 ms."""
    def case(ctx):
        mark = ctx.server.mark()
        peer = logged_on(ctx, "hostile", joins) if logs_on else Peer(ctx.port)
        data = build(ctx, peer)
        pieces = data if isinstance(data, list) else [data]
        state = {"next": 0.0}

        def step(now):
            if pieces and now >= state["next"]:
                peer.send(pieces.pop(0))
                state["next"] = now + 0.05
            peer.pump()

        ctx.flight.until(lambda: not pieces, 30, step)
        ctx.flight.until(lambda: not peer.pump(), 2.0)
        faults = []
        if dropped != peer.closed:
            faults.append("the peer was %s" % ("left connected" if dropped else "disconnected"))
        peer.close()
        return mark[0], [pattern], faults
    case.__name__ = name
    return case


def cases():
    honest_key = lambda ctx: ctx.flight.honest[0].key
    return [
        ("chat flood at full speed", flood_chat),
        ("a client that never reads", deaf_client),
        ("1,000 held connections", held_connections),
        ("an idle logged-on client", idle_client),
        ("chat before logging on", quick(
            "chat before logging on", lambda c, p: frame(chat("hello")),
            r"Connection from 127\.0\.0\.1 sent command 32 before logging on; closed\.", logs_on=False)),
        ("a slow log-on", quick(
            "a slow log-on", lambda c, p: [bytes([b]) for b in frame(logon("slowpoke"))],
            r"User slowpoke logged on\.", False, logs_on=False)),
        ("a frame length of 8 MB", quick("a frame length of 8 MB", lambda c, p: struct.pack("<II", 8 << 20, 32),
                                         r"fatal data loss or corruption \(frame length 8388608\)")),
        ("a command no peer sends", quick("a command no peer sends", lambda c, p: frame(bare(2)),
                                          r"Unknown or Unimplemented command \[2\] is received")),
        ("a truncated damage frame", quick("a truncated damage frame", lambda c, p: frame(damage(1, 1)[:12]),
                                           r"command 22 with a malformed payload \(12 bytes\)")),
        ("forged damage without an attacker", quick(
            "forged damage without an attacker", lambda c, p: frame(damage(honest_key(c), -1)),
            r"User hostile has been disconnected: damage that is not its own airplane's, or none", joins="NET10")),
        ("the state of another's airplane", quick(
            "the state of another's airplane",
            lambda c, p: frame(air_state(honest_key(c), 1.0, (0.0, 50.0, 0.0), (0.0, 0.0, 1.0))),
            r"which it does not fly", joins="NET11")),
        ("a server stop", quick("a server stop", lambda c, p: frame(bare(KILLSERVER)),
                                r"User hostile asked to stop the server; refused\.", False)),
        ("formats in chat", quick("formats in chat", lambda c, p: frame(chat("%s%n%s%n%x")),
                                  r"\(hostile\)%s%n%s%n%x", False)),
        ("a name taken in another case", quick(
            "a name taken in another case", lambda c, p: frame(logon("HONEST1")),
            r"User HONEST1 is rejected because the name is taken\.", logs_on=False)),
        ("a second log-on", quick("a second log-on", lambda c, p: frame(logon("hostile")),
                                  r"User hostile logged on again; disconnected\.")),
        ("a join at a missing start position", quick(
            "a join at a missing start position", lambda c, p: frame(join("NOWHERE")),
            r"\*\* There is no start position NOWHERE\. \*\*", False)),
        ("a flood of joins", quick("a flood of joins", lambda c, p: frame(join("NET12")) * 40,
                                   r"it went on asking to join faster than once in 5 seconds")),
    ]


# ---- the run ----

def free_port():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    return port


def make_folder(sample, port):
    folder = tempfile.mkdtemp(prefix="aerodrift-hostile-")
    data = os.path.join(folder, "data")
    shutil.copytree(sample, data)
    with open(os.path.join(data, "scenery", "sample_field.stp"), "a") as stp:
        for i in range(16):
            stp.write("N NET%02d\nC POSITION %dm %dm %dm\nC ATTITUDE 0deg 0deg 0deg\nC INITSPED 160kt\n"
                      "C CTLLDGEA FALSE\nC CTLTHROT 0.6\n" % (i + 1, -14000 + 1800 * i, 3000 + 60 * i, -9000))
    with open(os.path.join(data, "config", "network.cfg"), "w") as cfg:
        cfg.write("PORTNUMBER %d\nIDLELOGOUT 4sec\nNOTIFYJOIN TRUE\n" % port)
    return folder, data


def raise_file_limit(need):
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    if soft < need:
        resource.setrlimit(resource.RLIMIT_NOFILE, (min(need, hard), hard))
    soft, _ = resource.getrlimit(resource.RLIMIT_NOFILE)
    return soft


def wait_for_server(server, port):
    end = time.monotonic() + 60
    while time.monotonic() < end:
        if server.process.poll() is not None:
            return False
        if any(l.startswith("netserver: serving") for l in server.log_since(0)):
            return True
        time.sleep(0.1)
    return False


def run_case(ctx, name, case, baseline):
    start = time.monotonic()
    mark, patterns, faults = case(ctx)
    log = "\n".join(ctx.server.log_since(mark))
    faults += ["the server log lacks: " + p for p in patterns if re.search(p, log) is None]
    faults += ctx.flight.check()
    stats = ctx.server.stats_since(0)
    memory = stats[-1]["rss_mb"] if stats else 0.0
    if memory > baseline + MEMORY_BUDGET_MB:
        faults.append("resident memory %.1f MB, more than %.1f MB above the %.1f MB of the start" % (
            memory, MEMORY_BUDGET_MB, baseline))
    if ctx.server.process.poll() is not None:
        faults.append("the server ended")
    print("%-36s %5.1f s  memory %6.1f MB  %s" % (name, time.monotonic() - start, memory,
                                                 "ok" if not faults else "FAILED"))
    for f in faults:
        print("    " + f)
    return not faults


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--server", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--flood-seconds", type=float, default=10.0)
    parser.add_argument("--cases", default="")
    parser.add_argument("--keep", action="store_true")
    parser.add_argument("--verbose", action="store_true")
    args = parser.parse_args()
    limit = raise_file_limit(HELD_CONNECTIONS + 256)
    print("open files: soft limit %d (needs %d)" % (limit, HELD_CONNECTIONS + 256))
    port = free_port()
    folder, data = make_folder(os.path.abspath(args.data), port)
    server = Server(os.path.abspath(args.server), data, args.verbose)
    ok = False
    try:
        if not wait_for_server(server, port):
            print("the server did not start:\n" + "\n".join(server.log_since(0)[-20:]))
            return 1
        flight = Flight(port)
        flight.join_all()
        flight.run(2.0)
        ctx = Context(server, flight, port, args.flood_seconds)
        faults = flight.check()
        stats = server.stats_since(0)
        baseline = stats[-1]["rss_mb"] if stats else 0.0
        print("%d honest clients flying; memory %.1f MB (budget: at most %.0f MB more after any case)" % (
            HONEST, baseline, MEMORY_BUDGET_MB))
        for f in faults:
            print("    " + f)
        ok = not faults
        words = [w for w in args.cases.split(",") if w]
        for name, case in cases():
            if not words or any(w in name for w in words):
                ok = run_case(ctx, name, case, baseline) and ok
        for f in ctx.figures:
            print("figure: " + f)
    finally:
        code = server.stop()
        print("server stopped with exit code %d" % code)
        ok = ok and code == 0
        if not args.keep:
            shutil.rmtree(folder, ignore_errors=True)
    print("pass" if ok else "FAIL")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
