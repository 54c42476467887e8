#!/usr/bin/env python3
"""Runs a command (normally ctest) while freezing each process it starts, the command itself
excepted, for 0.5-0.9 s out of every ~1.1 s (SIGSTOP, then SIGCONT), each on its own random
schedule. A test that passes alone but fails here waits for a time instead of an event.

The command runs in a session of its own: a process group with stopped members that loses its
last tie to the caller's session gets SIGHUP from the kernel, which would end the tests. On
SIGINT or SIGTERM the session is ended and nothing is left stopped.

    cd build && ../scripts/stall-tests.py -- ctest -j3 --output-on-failure
    ../scripts/stall-tests.py --seed 7 -- ctest -R zamtomainwidget
"""
import argparse
import os
import random
import signal
import subprocess
import sys
import time


def session_members(session, leader):
    """Every live process of the session but its leader, from /proc."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == leader:
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        # The name is in parentheses and may hold spaces; state, parent, group and session follow.
        fields = stat[stat.rfind(")") + 2:].split()
        if fields[0] not in ("Z", "X") and int(fields[3]) == session:
            found.append(int(entry))
    return found


def signal_quietly(pid, sig):
    try:
        os.kill(pid, sig)
    except ProcessLookupError:
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--stop", default="0.5:0.9", help="seconds frozen, min:max")
    parser.add_argument("--run", default="0.2:0.6", help="seconds running between freezes, min:max")
    parser.add_argument("command", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    command = args.command[1:] if args.command[:1] == ["--"] else args.command
    if not command:
        parser.error("no command")
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    print(f"stall-tests: seed {seed}", file=sys.stderr, flush=True)
    rng = random.Random(seed)
    stop_range = [float(x) for x in args.stop.split(":")]
    run_range = [float(x) for x in args.run.split(":")]

    proc = subprocess.Popen(command, start_new_session=True)
    stopping = []

    def stop_run(signum, _frame):
        stopping.append(signum)

    # Set even where the caller ignores them (a background job ignores SIGINT).
    signal.signal(signal.SIGINT, stop_run)
    signal.signal(signal.SIGTERM, stop_run)
    # pid -> (frozen, time of the next change)
    state = {}
    try:
        while proc.poll() is None and not stopping:
            now = time.monotonic()
            live = set(session_members(proc.pid, proc.pid))
            for pid in list(state):
                if pid not in live:
                    del state[pid]
            for pid in live:
                if pid not in state:
                    # Start each new process at a random point of its cycle.
                    state[pid] = (False, now + rng.uniform(0, run_range[1]))
                    continue
                frozen, until = state[pid]
                if now < until:
                    continue
                if frozen:
                    signal_quietly(pid, signal.SIGCONT)
                    state[pid] = (False, now + rng.uniform(*run_range))
                else:
                    signal_quietly(pid, signal.SIGSTOP)
                    state[pid] = (True, now + rng.uniform(*stop_range))
            time.sleep(0.05)
    finally:
        for pid in session_members(proc.pid, proc.pid):
            signal_quietly(pid, signal.SIGCONT)
        if stopping:
            try:
                os.killpg(proc.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
    return proc.wait()


if __name__ == "__main__":
    sys.exit(main())
