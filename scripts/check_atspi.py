#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader hears of the Vandrel window, read from the AT-SPI tree.

Starts the program on a virtual X server (Xvfb) inside a private D-Bus session
(dbus-run-session, which starts the AT-SPI bus on demand), with Qt's accessibility bridge on,
finds the application in the AT-SPI tree and checks that
  - a Definition-page field is named by its label, "T1 (Ma)", and not by its group box;
  - the page tabs have the role "page tab" (not "check box"), the one shown selected;
  - every button of every tool bar has a name.
Prints one line per check; exits 1 naming what failed, 2 when the tree could not be read.

Usage: scripts/check_atspi.py PATH/TO/vandrel
Needs the Debian packages xvfb, dbus, at-spi2-core and python3-pyatspi; runs under
Debian's own /usr/bin/python3, where python3-pyatspi is installed.
"""

import os
import subprocess
import sys
import tempfile
import time

INSIDE = "VANDREL_ATSPI_INSIDE"
# A window's widgets are in the tree within a second or two; a loaded machine is slower.
WAIT_SECONDS = 60
BUTTON_ROLES = {"push button", "toggle button", "check box", "radio button", "button"}
FIELD_ROLES = {"text", "entry", "spin button"}


def say(line):
    print(f"check_atspi: {line}", flush=True)


def outside(program):
    """Runs this script again on a virtual X server in a private D-Bus session."""
    # Xvfb picks a free display itself and writes its number to the pipe (-displayfd), which
    # no two servers started at once can both take, as xvfb-run -a's guess can.
    read_end, write_end = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x900x24",
                               "-nolisten", "tcp"], pass_fds=(write_end,),
                              stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as numbers:
        display = numbers.readline().strip()
    try:
        if not display:
            say("FAIL: the virtual X server (Xvfb) did not start")
            return 2
        env = dict(os.environ, **{INSIDE: "1"}, DISPLAY=f":{display}")
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        env.pop("AT_SPI_BUS_ADDRESS", None)
        command = ["dbus-run-session", "--", "/usr/bin/python3", os.path.abspath(__file__), program]
        return subprocess.call(command, env=env)
    finally:
        server.terminate()
        server.wait()


def walk(node, depth=0):
    """Every object under node, depth first; objects that vanish while read are skipped."""
    if node is None or depth > 40:
        return
    yield node
    try:
        count = node.childCount
    except Exception:  # the object went away while it was read
        return
    for i in range(count):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def describe(node):
    try:
        return node.getRoleName(), node.name or ""
    except Exception:
        return "", ""


def find_application(pyatspi, pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:
            continue
    return None


def tree_of(pyatspi, app):
    """The application's objects as (object, role, name), once its window's tabs are there."""
    objects = []
    for node in walk(app):
        role, name = describe(node)
        objects.append((node, role, name))
    return objects


def checks(objects):
    """Returns the failures, each one line."""
    failures = []
    fields = [role for _, role, name in objects if name == "T1 (Ma)"]
    if not any(role in FIELD_ROLES for role in fields):
        failures.append(f'no field is named "T1 (Ma)" (objects of that name: {fields or "none"})')
    else:
        say('ok: the field T1 is named "T1 (Ma)"')

    tabs = [(node, name) for node, role, name in objects if role == "page tab"]
    tab_names = [name for _, name in tabs]
    for expected in ("Definition", "Samples", "Uranogenic Pb"):
        if expected not in tab_names:
            failures.append(f'no page tab "{expected}" (page tabs: {tab_names or "none"})')
    as_check_boxes = [name for _, role, name in objects
                      if role == "check box" and name in ("Definition", "Samples")]
    if as_check_boxes:
        failures.append(f"page tabs reported as check boxes: {as_check_boxes}")
    selected = []
    for node, name in tabs:
        try:
            if node.getState().contains(STATE_SELECTED):
                selected.append(name)
        except Exception:
            pass
    if tabs and selected != ["Definition"]:
        failures.append(f'the page tab shown, "Definition", is not the one selected: {selected}')
    if len(tabs) >= 15 and not failures:
        say(f"ok: {len(tabs)} page tabs have the role \"page tab\", Definition selected")

    bars = [node for node, role, _ in objects if role == "tool bar"]
    if not bars:
        failures.append("no tool bar in the tree")
    unnamed = []
    buttons = 0
    for bar in bars:
        bar_name = describe(bar)[1]
        for i in range(bar.childCount):
            role, name = describe(bar.getChildAtIndex(i))
            if role in BUTTON_ROLES:
                buttons += 1
                if not name.strip():
                    unnamed.append(f'a {role} in the tool bar "{bar_name}"')
    if unnamed:
        failures.append(f"tool-bar buttons without a name: {len(unnamed)}, e.g. {unnamed[:3]}")
    elif bars:
        say(f"ok: all {buttons} buttons of {len(bars)} tool bars have names")
    return failures


def inside(program):
    global STATE_SELECTED
    try:
        import pyatspi
    except ImportError:
        say("FAIL: python3-pyatspi is not installed")
        return 2
    STATE_SELECTED = pyatspi.STATE_SELECTED
    home = tempfile.mkdtemp(prefix="vandrel-atspi-")
    # A home of its own, so that the user's settings and sample store stay untouched.
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_ACCESSIBILITY="1", HOME=home, XDG_CONFIG_HOME=f"{home}/.config",
               XDG_DATA_HOME=f"{home}/.local/share", LANGUAGE="C", LC_ALL="C.UTF-8")
    process = subprocess.Popen([program], env=env)
    try:
        deadline = time.monotonic() + WAIT_SECONDS
        objects = []
        while time.monotonic() < deadline:
            if process.poll() is not None:
                say(f"FAIL: the program ended with status {process.returncode} before its "
                    "window was in the AT-SPI tree")
                return 2
            app = find_application(pyatspi, process.pid)
            if app is not None:
                objects = tree_of(pyatspi, app)
                # The window is built whole before it is shown: once the tabs and a tool bar
                # are there, so is the rest.
                roles = {role for _, role, _ in objects}
                if "page tab" in roles and "tool bar" in roles:
                    break
            time.sleep(0.5)
        if not objects:
            say(f"FAIL: the program (pid {process.pid}) did not appear in the AT-SPI tree "
                f"within {WAIT_SECONDS} s")
            return 2
        say(f"the application's tree holds {len(objects)} objects")
        failures = checks(objects)
        for failure in failures:
            say(f"FAIL: {failure}")
        return 1 if failures else 0
    finally:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        subprocess.call(["rm", "-rf", home])


def main():
    if len(sys.argv) != 2:
        print("usage: scripts/check_atspi.py PATH/TO/vandrel", file=sys.stderr)
        return 2
    program = sys.argv[1]
    if not os.access(program, os.X_OK):
        say(f"FAIL: {program} is not a program")
        return 2
    return inside(program) if os.environ.get(INSIDE) else outside(program)


if __name__ == "__main__":
    sys.exit(main())
