"""What the headless driver's check scripts share: running one of their scripts through travun-sim,
reading its JSON dumps, and keeping the checks that failed."""
import json
import os
import subprocess


class Checks:
    def __init__(self, sim, folder):
        self.sim, self.folder = sim, folder
        self.failures = []

    def run(self, script, *options, timeout=240, label=None):
        """The dumps of one script (its lines that are JSON), or [] with a failure when the driver fails."""
        env = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
        r = subprocess.run([self.sim, *options, "--script", os.path.join(self.folder, script)],
                           capture_output=True, text=True, timeout=timeout, env=env)
        if r.returncode != 0:
            self.failures.append(f"{label or script}: exit {r.returncode}: {r.stderr.strip()[-300:]}")
            return []
        return [json.loads(l) for l in r.stdout.splitlines() if l.startswith("{")]

    def check(self, cond, what):
        print(("ok   " if cond else "FAIL ") + what)
        if not cond:
            self.failures.append(what)
