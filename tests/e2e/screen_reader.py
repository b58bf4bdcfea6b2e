#!/usr/bin/python3
"""Reads the running game through AT-SPI as a screen reader does, and plays it by keyboard.

Arguments: the game's X window id, the folder for the report, the longest wait in seconds, and
the phase: "first" (the tree, a refused deal and a hand) or "double" (hands until a win is
collected and another is doubled, on a double-up machine). Prints the tree at the start, every
announcement with its delay from the key press, and exits non-zero when a check fails."""
import queue
import re
import subprocess
import sys
import threading
import time

import pyatspi
from gi.repository import GLib

window, report_dir, wait_seconds, phase = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4]
failures = []
heard = queue.Queue()  # (time, kind, text)
report = []


def log(line):
    print(line, flush=True)
    report.append(line)


def check(what, ok, detail=""):
    log(("ok: " if ok else "FAILED: ") + what + ("" if ok or not detail else f" ({detail})"))
    if not ok:
        failures.append(what)


def game_application():
    deadline = time.monotonic() + wait_seconds
    while time.monotonic() < deadline:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "zarvik":
                return app
        time.sleep(0.2)
    return None


def find(node, predicate, found=None):
    found = [] if found is None else found
    if predicate(node):
        found.append(node)
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            find(child, predicate, found)
    return found


def describe(node, depth=0, lines=None):
    lines = [] if lines is None else lines
    states = node.getState()
    marks = [name for state, name in ((pyatspi.STATE_CHECKED, "checked"), (pyatspi.STATE_SELECTED, "selected"))
             if states.contains(state)]
    lines.append("  " * depth + f"[{node.getRoleName()}] {node.name!r}" + (" " + " ".join(marks) if marks else ""))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            describe(child, depth + 1, lines)
    return lines


def on_event(event):
    # The inserted text is what is said. The name change comes right before it; its value is
    # read back from the object, which a later announcement may have changed, so it is counted.
    if event.source is None or event.source.getRole() != pyatspi.ROLE_STATUS_BAR:
        return
    if event.type.startswith("object:property-change"):
        heard.put((time.monotonic(), "name", ""))
    elif event.type.endswith("insert"):
        heard.put((time.monotonic(), "text", str(event.any_data)))


def on_state(event):
    """A screen reader follows the state changes, and so the client's copy of each state."""


def on_description(event):
    """Likewise the description changes, which say whether a button would act now."""


def press(key):
    subprocess.run(["xdotool", "windowactivate", "--sync", window], check=False, timeout=wait_seconds)
    pressed = time.monotonic()
    subprocess.run(["xdotool", "key", key], check=True, timeout=wait_seconds)
    return pressed


def expect(key, patterns):
    """Presses `key` and waits for one announcement per pattern, in order, each as a name change
    and as inserted text. Returns the texts."""
    return listen(key, press(key), patterns)


def listen(key, pressed, patterns):
    """Waits for the announcements of the key pressed at `pressed`."""
    texts = []
    deadline = time.monotonic() + wait_seconds
    while len(texts) < len(patterns):
        renamed = 0
        while True:
            try:
                at, kind, text = heard.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                check(f"key {key}: announcements {patterns} arrive", False, f"heard {texts}")
                return texts
            if kind == "text":
                break
            renamed += 1
        pattern = patterns[len(texts)]
        log(f"  {key:>9} -> {(at - pressed) * 1000:7.1f} ms  {text!r}")
        check(f"key {key}: announced as {pattern!r}, with a name change", renamed >= 1 and re.fullmatch(pattern, text) is not None,
              f"{text}, {renamed} name changes")
        texts.append(text)
    return texts


CARD = r"(Ace|Two|Three|Four|Five|Six|Seven|Eight|Nine|Ten|Jack|Queen|King) of (spades|hearts|clubs|diamonds)"
OFFER = r"Double up \d+ coins?\? Y doubles, N takes the win"
PAYING = ("Pair of jacks", "Pair of queens", "Pair of kings", "Pair of aces", "Two pair", "Three of a kind",
          "Straight", "Flush", "Full house", "Four of a kind", "Straight flush", "Royal flush")


def card_slots(app):
    slots = find(app, lambda n: n.getRole() == pyatspi.ROLE_CHECK_BOX and n.name.startswith(("Card ", "Dealer")))
    return [(s.name.split(": ", 1)[1], s.getState().contains(pyatspi.STATE_CHECKED)) for s in slots]


def shown_buttons(app):
    buttons = find(app, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
    return [b for b in buttons if b.getState().contains(pyatspi.STATE_SHOWING)]


def drive(app):
    try:
        play(app)
    except Exception as error:  # a failure in the driver is a failed check, never a hang
        check("the scenario ran to its end", False, repr(error))
    finally:
        GLib.idle_add(pyatspi.Registry.stop)


def play(app):
    # Until the registry has told the game that someone listens, announcements go unheard:
    # W is harmless, so it is pressed until one comes. R then says something else, and what
    # follows it is in step with the keys.
    deadline = time.monotonic() + wait_seconds
    while time.monotonic() < deadline:
        press("w")
        try:
            if heard.get(timeout=2)[1] == "text":
                break
        except queue.Empty:
            continue
    press("r")
    while True:
        _, kind, text = heard.get(timeout=wait_seconds)
        if kind == "text" and text.startswith("Card 1: "):
            break
    log("announcements, with the time from the key press:")
    if phase == "double":
        play_for_double_up()
        read_trainer_views(app)
        return
    card = CARD
    expect("w", [r"Wealth \$1\.00\. Bet 5 coins of \$0\.25"])
    expect("Return", [r"Not enough money"])
    expect("BackSpace", [])
    dealt = expect("Return", [r"Dealt: .*"])
    if dealt:
        words = ", ".join(name for name, _ in card_slots(app))
        check("the deal names the cards the slots show", dealt[0].startswith("Dealt: " + words + ". "), words)
    told = {b.name: b.description for b in shown_buttons(app)}
    check("with a deal to draw both buttons act", told == {"Draw cards": "", "Reject all": ""}, str(told))
    first = card_slots(app)[0][0]
    expect("1", [re.escape(first) + " to be drawn"])
    slots = card_slots(app)
    check("a card thrown away is face down and not held", slots[0] == ("face down", False), str(slots[0]))
    check("the other cards are held", all(held for _, held in slots[1:]), str(slots))
    expect("1", [re.escape(first) + " held"])
    expect("r", [r"Card 1: " + card + r"(, wild)?, held\. .*"])
    expect("space", [r"Drawn: .*\. (No win|Wins \d+ coins?)"])
    check("after the draw no card is checkable",
          all(not s.getState().contains(pyatspi.STATE_CHECKABLE)
              for s in find(app, lambda n: n.getRole() == pyatspi.ROLE_CHECK_BOX and n.name.startswith("Card "))))


def check_tree(app):
    tree = describe(app)
    with open(f"{report_dir}/accessible-tree.txt", "w") as out:
        out.write("\n".join(tree) + "\n")
    log("the tree at the start of a game:")
    for line in tree:
        log("  " + line)
    slots = find(app, lambda n: n.getRole() == pyatspi.ROLE_CHECK_BOX and n.name.startswith("Card "))
    check("five card slots, each named", len(slots) == 5 and all(re.fullmatch(r"Card \d: .+", s.name) for s in slots),
          str([s.name for s in slots]))
    buttons = shown_buttons(app)
    check("the shown buttons are Deal cards and Change bet",
          sorted(b.name for b in buttons) == ["Change bet", "Deal cards"], str([b.name for b in buttons]))
    told = {b.name: b.description for b in buttons}
    check("a deal the wealth cannot pay does nothing now, a change of bet acts",
          told == {"Deal cards": "Does nothing now", "Change bet": ""}, str(told))
    rows = find(app, lambda n: n.getRole() == pyatspi.ROLE_TABLE_ROW)
    check("every pay row names its hand, pay and total",
          len(rows) == 10 and all(re.fullmatch(r"[A-Z][a-z ]+: pays \d+ coins?, total \d+", r.name) for r in rows),
          str([r.name for r in rows]))
    check("the wealth is shown", any(n.name == "Wealth: $1.00" for n in find(app, lambda n: n.getRole() == pyatspi.ROLE_LABEL)))
    announcers = find(app, lambda n: n.getRole() == pyatspi.ROLE_STATUS_BAR)
    check("one announcer", len(announcers) == 1)



def play_for_double_up():
    """Hands of one coin, keeping a paying deal whole and drawing five new cards otherwise, until
    one win has been collected with N and another doubled with Y and a pick. The advice is shown,
    so each deal's best hold is said after it."""
    collected = picked = False
    for _ in range(60):
        dealt = expect("Return", [r"Dealt: .*", r"Best: (hold .*|draw five new cards|keep all five), \d+\.\d\d coins"])
        if not dealt:
            return
        if len(dealt) < 2:
            return
        if not dealt[0].endswith(PAYING):
            for slot in "12345":
                expect(slot, [CARD + r"(, wild)? to be drawn"])
        pressed = press("space")
        drawn = listen("space", pressed, [r"Drawn: .*\. (No win|Wins \d+ coins?)"])
        if not drawn or "Wins" not in drawn[0]:
            continue
        listen("space", pressed, [OFFER])
        if not collected:
            collected = bool(expect("n", [r"Collected \d+ coins?"]))
            continue
        expect("y", [r"Double up: the dealer shows " + CARD + r"\. Pick a card, 2 to 5"])
        pressed = press("2")
        outcome = listen("2", pressed, [r"You picked " + CARD + r"\. (Higher: win doubled to \d+ coins?|"
                                        r"Equal: win of \d+ coins? kept|Lower: win lost)"])
        if outcome and "Lower" not in outcome[0]:
            listen("2", pressed, [OFFER])
            expect("n", [r"Collected \d+ coins?"])
        picked = True
        break
    check("a win was collected and another doubled within 60 hands", collected and picked)


def described(app, words):
    """The descriptions in the tree that hold `words`, waiting for one as long as a step may."""
    deadline = time.monotonic() + wait_seconds
    while time.monotonic() < deadline:
        found = [n.description for n in find(app, lambda n: words in (n.description or ""))]
        if found:
            return found
        time.sleep(0.2)
    return []


def read_trainer_views(app):
    """The advice of a deal and the strategy chart, read from their views' text."""
    symbols = ("\u2660", "\u2665", "\u2663", "\u2666")
    expect("Return", [r"Dealt: .*", r"Best: (hold .*|draw five new cards|keep all five), \d+\.\d\d coins"])
    advice = described(app, "The best hold is")
    check("the advice reads as its text", len(advice) == 1, str(len(advice)))
    if advice:
        log("the advice as read:\n" + advice[0])
        check("the advice says its cards in words", " of " in advice[0] and not any(s in advice[0] for s in symbols))
    # The game is finished, so that the table can be closed afterwards.
    pressed = press("space")
    drawn = listen("space", pressed, [r"Drawn: .*\. (No win|Wins \d+ coins?)"])
    if drawn and "Wins" in drawn[0]:
        listen("space", pressed, [OFFER])
        expect("n", [r"Collected \d+ coins?"])
    press("alt+t")
    press("c")
    chart = described(app, "Royal flush")
    chart = [text for text in chart if "The best hold is" not in text]
    check("the strategy chart reads as its text", len(chart) >= 1)
    if chart:
        first_lines = "\n".join(chart[0].splitlines()[:12])
        log("the chart as read, its first lines:\n" + first_lines)
        check("a chart line names its hand", re.search(r"^\s*1\b.*Royal flush", chart[0], re.M) is not None, first_lines)


def main():
    app = game_application()
    if app is None:
        log("FAILED: the game never appeared on the accessibility bus")
        return 1
    if phase == "first":
        check_tree(app)
    for kind in ("object:property-change:accessible-name", "object:text-changed:insert"):
        pyatspi.Registry.registerEventListener(on_event, kind)
    pyatspi.Registry.registerEventListener(on_state, "object:state-changed")
    pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")
    threading.Thread(target=drive, args=(app,), daemon=True).start()
    pyatspi.Registry.start()
    with open(f"{report_dir}/announcements-{phase}.txt", "w") as out:
        out.write("\n".join(report) + "\n")
    return 1 if failures else 0


sys.exit(main())
