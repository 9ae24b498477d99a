"""Runs a command against a private, unlocked Secret Service.

    python3 with_keyring.py <command...>

A temporary HOME and XDG directories (0700), a private D-Bus session bus and a
gnome-keyring-daemon unlocked with a throw-away password: nothing touches the user's own
keyring. DISPLAY is unset so that the keyring can never show a prompt. The command's exit
status is returned; everything started here is stopped again, whatever happens.

The window tests reuse the set-up:

    with keyring_session() as env:
        subprocess.run([...], env=env)
"""

import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time

import harness

SECRETS_NAME = "org.freedesktop.secrets"
# gnome-keyring leaves the keyring locked when the password is empty.
_UNLOCK_PASSWORD = b"qalamor-test-keyring\n"
_DROPPED = ("XDG_", "DBUS_", "GNOME_KEYRING", "DISPLAY", "WAYLAND_DISPLAY", "SSH_AUTH_SOCK")


def _stop(proc, timeout=5):
    harness.stop_process(proc, timeout)


def _start_bus(env):
    # The bus socket lives in the private runtime directory too.
    listen = "unix:path=" + os.path.join(env["XDG_RUNTIME_DIR"], "bus")
    proc = subprocess.Popen(
        ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--address=" + listen, "--print-address=1"],
        env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    address = proc.stdout.readline().decode().strip()
    proc.stdout.close()
    if not address:
        _stop(proc)
        raise RuntimeError("dbus-daemon gave no address")
    return proc, address


def _name_has_owner(env, name):
    out = subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
         "org.freedesktop.DBus.NameHasOwner", "string:" + name],
        env=env, capture_output=True, text=True, timeout=10)
    return out.returncode == 0 and "boolean true" in out.stdout


def _start_keyring(env, timeout=20):
    proc = subprocess.Popen(
        ["gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"],
        env=env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    proc.stdin.write(_UNLOCK_PASSWORD)
    proc.stdin.close()
    deadline = time.monotonic() + timeout
    while not _name_has_owner(env, SECRETS_NAME):
        if proc.poll() is not None or time.monotonic() > deadline:
            _stop(proc)
            raise RuntimeError("gnome-keyring-daemon did not take %s" % SECRETS_NAME)
        time.sleep(0.05)
    return proc


@contextlib.contextmanager
def keyring_session():
    """Yields the environment of a private session with an unlocked Secret Service."""
    root = tempfile.mkdtemp(prefix="qalamor-keyring-")
    bus = keyring = None
    try:
        os.chmod(root, 0o700)
        env = {k: v for k, v in os.environ.items() if not k.startswith(_DROPPED)}
        dirs = {"HOME": "home", "XDG_DATA_HOME": "data", "XDG_CONFIG_HOME": "config",
                "XDG_CACHE_HOME": "cache", "XDG_RUNTIME_DIR": "runtime"}
        for key, name in dirs.items():
            path = os.path.join(root, name)
            os.mkdir(path, 0o700)
            env[key] = path
        bus, address = _start_bus(env)
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        keyring = _start_keyring(env)
        # Marks a throw-away keyring: the keyring tests refuse to run anywhere else.
        env["QALAMOR_TEST_KEYRING"] = "1"
        yield env
    finally:
        _stop(keyring)
        _stop(bus)
        shutil.rmtree(root, ignore_errors=True)


def main(argv):
    return harness.run_inside(keyring_session, argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
