#!/usr/bin/env python3
"""The flight program hosts and joins a network game, under Wine.

Starts the flight program with --server (the server mode, its status window
beside the engine window) on a copy of the sample data folder, lets three
honest clients of hostilepeer.py log on, join and fly from this process,
then starts a second flight program with --client HOST:PORT --name wingman
--airplane ... --start ..., which logs on and joins by itself. It passes
when every honest client gets the wingman's airplane and its states, the
honest clients agree with each other and the server as in hostilepeer.py,
and both programs end by themselves (--seconds) with exit code 0.

  flightnetplay.py --flight FLIGHT.EXE --data SAMPLEFOLDER EMULATOR...

EMULATOR is the command that runs a Windows program (scripts/wine-run.sh
with its loader and prefix); folders are given to the programs on drive Z:.
"""

import argparse
import os
import shutil
import socket
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing of the run stays in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hostilepeer  # noqa: E402  (the honest clients and the folder)

# The programs' --seconds: both end by themselves, the client first (a
# client whose server went away waits for a key).
SERVER_SECONDS = 75
CLIENT_SECONDS = 35


def start(emulator, flight, data, seconds, *args):
    command = list(emulator) + [flight, "--data", "Z:" + data] + list(args) + ["--seconds", str(seconds)]
    return subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)


def wait_for_port(port, program, seconds):
    end = time.monotonic() + seconds
    while time.monotonic() < end and program.poll() is None:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            return True
        except OSError:
            time.sleep(0.5)
    return False


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--flight", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("emulator", nargs="+")
    args = parser.parse_args()
    port = hostilepeer.free_port()
    folder, data = hostilepeer.make_folder(os.path.abspath(args.data), port)
    hostilepeer.HONEST = 3
    server = start(args.emulator, args.flight, data, SERVER_SECONDS, "--server", "--name", "operator", "--field",
                   "SAMPLE_FIELD")
    client = None
    faults = []
    try:
        if not wait_for_port(port, server, 60):
            print("the server mode did not listen on port %d" % port)
            return 1
        # The probe above was a connection that never logged on: it closed.
        flight = hostilepeer.Flight(port)
        flight.join_all()
        flight.run(2.0)
        client = start(args.emulator, args.flight, data, CLIENT_SECONDS, "--client", "127.0.0.1:%d" % port, "--name",
                       "wingman", "--airplane", "SAMPLE_NAVYJET", "--start", "NET09")
        began = time.monotonic()

        def wingman_flies():
            for h in flight.honest:
                keys = [k for k, name in h.airplanes.items() if name == "wingman" and k not in h.dead]
                if not keys or keys[0] not in h.seen or time.monotonic() - h.seen[keys[0]][1] > 0.5:
                    return False
            return True

        if flight.until(wingman_flies, 60):
            print("the wingman of the client program flies after %.1f s" % (time.monotonic() - began))
        else:
            faults.append("no honest client has the wingman flying")
        faults += flight.check()
        for name, program in (("server", server), ("client", client)):
            code = program.wait(timeout=SERVER_SECONDS + 60)
            print("the %s program ended with exit code %d" % (name, code))
            if code != 0:
                faults.append("the %s program ended with exit code %d" % (name, code))
    finally:
        for program in (server, client):
            if program is not None and program.poll() is None:
                program.kill()
        shutil.rmtree(folder, ignore_errors=True)
    for f in faults:
        print("    " + f)
    print("pass" if not faults else "FAIL")
    return 0 if not faults else 1


if __name__ == "__main__":
    sys.exit(main())
