#!/usr/bin/env python3
"""Draws the README's pictures from the real program.

Runs orb in a detached tmux session at 80x25 on a sample board, presses the
keys an operator would, captures each screen cell by cell with its colours
(capture-pane -e) and writes it as an SVG (checked by rsvg-convert): every cell in its PC colours, the
code page 437 line and block characters drawn as shapes so frames join up,
the rest as text. Usage: pictures.py ORB_BINARY OUTPUT_DIR
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unicodedata

COLS, ROWS = 80, 25
CELL_W, CELL_H = 10, 20
FONT = "'DejaVu Sans Mono', 'Liberation Mono', Consolas, Menlo, monospace"

# The PC text-mode palette, by colour number 0-15.
PALETTE = ["#000000", "#0000AA", "#00AA00", "#00AAAA", "#AA0000", "#AA00AA", "#AA5500",
           "#AAAAAA", "#555555", "#5555FF", "#55FF55", "#55FFFF", "#FF5555", "#FF55FF",
           "#FFFF55", "#FFFFFF"]
# SGR colour digit (0 black, 1 red, ... 7 white) to PC colour number.
SGR_TO_PC = [0, 4, 2, 6, 1, 5, 3, 7]
DEFAULT_FG, DEFAULT_BG = 7, 0


# --- tmux -----------------------------------------------------------------

class Tmux:
    sessions = 0

    def __init__(self, command, cwd):
        Tmux.sessions += 1
        self.socket = "orb-pictures-%d-%d" % (os.getpid(), Tmux.sessions)
        self.run("new-session", "-d", "-s", "pic", "-x", str(COLS), "-y", str(ROWS), "-c", cwd,
                 "env -u NO_COLOR TERM=xterm-256color %s; sleep 30" % command)

    def run(self, *args):
        return subprocess.run(["tmux", "-u", "-L", self.socket, "-f", "/dev/null"] + list(args),
                              check=True, capture_output=True, text=True).stdout

    def keys(self, *names):
        for name in names:
            self.run("send-keys", "-t", "pic", name)
            time.sleep(0.05)

    def type(self, text):
        self.run("send-keys", "-t", "pic", "-l", text)

    def wait_for(self, text, timeout=10.0):
        end = time.time() + timeout
        while time.time() < end:
            if text in self.run("capture-pane", "-p", "-t", "pic"):
                time.sleep(0.2)  # let the screen settle
                return
            time.sleep(0.05)
        raise SystemExit("pictures: the screen never showed %r:\n%s"
                         % (text, self.run("capture-pane", "-p", "-t", "pic")))

    def capture(self):
        lines = self.run("capture-pane", "-p", "-e", "-N", "-t", "pic").split("\n")[:ROWS]
        x, y, shown = self.run("display-message", "-p", "-t", "pic",
                               "#{cursor_x} #{cursor_y} #{cursor_flag}").split()
        return parse_capture(lines), (int(y), int(x), shown == "1")

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)


# --- capture-pane -e into cells ---------------------------------------------

def apply_sgr(params, pen):
    i = 0
    while i < len(params):
        p = params[i]
        if p == 0:
            pen.update(fg=DEFAULT_FG, bg=DEFAULT_BG, reverse=False)
        elif p == 7:
            pen["reverse"] = True
        elif p == 27:
            pen["reverse"] = False
        elif 30 <= p <= 37:
            pen["fg"] = SGR_TO_PC[p - 30]
        elif 90 <= p <= 97:
            pen["fg"] = SGR_TO_PC[p - 90] + 8
        elif p == 39:
            pen["fg"] = DEFAULT_FG
        elif 40 <= p <= 47:
            pen["bg"] = SGR_TO_PC[p - 40]
        elif 100 <= p <= 107:
            pen["bg"] = SGR_TO_PC[p - 100] + 8
        elif p == 49:
            pen["bg"] = DEFAULT_BG
        elif p in (38, 48) and i + 2 < len(params) and params[i + 1] == 5:
            n = params[i + 2]
            if n < 16:
                pen["fg" if p == 38 else "bg"] = SGR_TO_PC[n % 8] + (8 if n >= 8 else 0)
            i += 2
        i += 1


def parse_capture(lines):
    pen = dict(fg=DEFAULT_FG, bg=DEFAULT_BG, reverse=False)
    screen = []
    for line in lines:
        row = []
        for m in re.finditer(r"\x1b\[([0-9;:]*)m|\x1b\][^\a]*\a|(.)", line):
            if m.group(2) is not None:
                fg, bg = pen["fg"], pen["bg"]
                if pen["reverse"]:
                    fg, bg = bg, fg
                row.append((m.group(2), fg, bg))
            elif m.group(1) is not None:
                apply_sgr([int(p) if p else 0 for p in re.split("[;:]", m.group(1))], pen)
        row += [(" ", DEFAULT_FG, DEFAULT_BG)] * (COLS - len(row))
        screen.append(row[:COLS])
    while len(screen) < ROWS:
        screen.append([(" ", DEFAULT_FG, DEFAULT_BG)] * COLS)
    return screen


# --- drawing ------------------------------------------------------------------

def box_arms(ch):
    """The arms of a box-drawing character: direction -> 1 single, 2 double."""
    name = unicodedata.name(ch, "")
    if not name.startswith("BOX DRAWINGS "):
        return None
    words = {"LIGHT": 1, "SINGLE": 1, "HEAVY": 1, "DOUBLE": 2}
    dirs = {"UP": ["up"], "DOWN": ["down"], "LEFT": ["left"], "RIGHT": ["right"],
            "VERTICAL": ["up", "down"], "HORIZONTAL": ["left", "right"]}
    arms, weight = {}, 1
    for part in name[len("BOX DRAWINGS "):].split(" AND "):
        tokens = part.split()
        part_weight = next((words[t] for t in tokens if t in words), weight)
        weight = part_weight
        for t in tokens:
            if t in dirs:
                for d in dirs[t]:
                    arms[d] = part_weight
            elif t not in words:
                return None  # arcs, dashes and diagonals: left to the font
    return arms


def box_paths(arms, x, y):
    """Line segments for the arms, double lines joined at corners and tees."""
    cx, cy, d = x + CELL_W / 2, y + CELL_H / 2, 2
    left, right, top, bottom = x, x + CELL_W, y, y + CELL_H
    segs = []
    has = lambda a: a in arms
    for arm in ("up", "down", "left", "right"):
        w = arms.get(arm)
        if not w:
            continue
        vertical = arm in ("up", "down")
        edge = {"up": top, "down": bottom, "left": left, "right": right}[arm]
        if w == 1:
            segs.append((cx, edge, cx, cy) if vertical else (edge, cy, cx, cy))
            continue
        sign = -1 if arm in ("up", "left") else 1  # which way the edge lies
        for side, side_arm in ((-1, "left" if vertical else "up"), (1, "right" if vertical else "down")):
            # The line reaches across the centre unless an arm leaves on its side.
            stop = -sign * d if not has(side_arm) else sign * d
            if vertical:
                segs.append((cx + side * d, edge, cx + side * d, cy + stop))
            else:
                segs.append((edge, cy + side * d, cx + stop, cy + side * d))
    return segs


SHADES = {"\u2591": 0.25, "\u2592": 0.5, "\u2593": 0.75}
BLOCKS = {"\u2588": (0, 0, 1, 1), "\u2580": (0, 0, 1, 0.5), "\u2584": (0, 0.5, 1, 0.5),
          "\u258c": (0, 0, 0.5, 1), "\u2590": (0.5, 0, 0.5, 1)}


def esc(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def svg(screen, cursor, title):
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           % (COLS * CELL_W, ROWS * CELL_H, COLS * CELL_W, ROWS * CELL_H),
           "<title>%s</title>" % esc(title),
           '<rect width="100%%" height="100%%" fill="%s"/>' % PALETTE[0]]
    # Backgrounds, one rectangle per run of a colour.
    for r, row in enumerate(screen):
        c = 0
        while c < COLS:
            bg, start = row[c][2], c
            while c < COLS and row[c][2] == bg:
                c += 1
            if bg != 0:
                out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>'
                           % (start * CELL_W, r * CELL_H, (c - start) * CELL_W, CELL_H, PALETTE[bg]))
    # Line and block characters as shapes; runs of other glyphs as text.
    out.append('<g font-family="%s" font-size="16" xml:space="preserve">' % FONT)
    for r, row in enumerate(screen):
        y = r * CELL_H
        run, run_start, run_fg = "", 0, None

        def flush():
            if run.strip():
                out.append('<text x="%d" y="%.1f" fill="%s" textLength="%d" lengthAdjust="spacingAndGlyphs">%s</text>'
                           % (run_start * CELL_W, y + 15, PALETTE[run_fg], len(run) * CELL_W, esc(run)))

        for c, (ch, fg, bg) in enumerate(row):
            x = c * CELL_W
            arms = box_arms(ch)
            shape = arms is not None or ch in SHADES or ch in BLOCKS
            if shape or fg != run_fg:
                flush()
                run, run_start, run_fg = "", c, fg
            if arms is not None:
                segs = box_paths(arms, x, y)
                out.append('<path d="%s" stroke="%s" stroke-width="1.5" stroke-linecap="square"/>'
                           % (" ".join("M%.1f %.1fL%.1f %.1f" % s for s in segs), PALETTE[fg]))
                run_start = c + 1
            elif ch in SHADES:
                out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s" fill-opacity="%.2f"/>'
                           % (x, y, CELL_W, CELL_H, PALETTE[fg], SHADES[ch]))
                run_start = c + 1
            elif ch in BLOCKS:
                bx, by, bw, bh = BLOCKS[ch]
                out.append('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>'
                           % (x + bx * CELL_W, y + by * CELL_H, bw * CELL_W, bh * CELL_H, PALETTE[fg]))
                run_start = c + 1
            else:
                run += ch
        flush()
    out.append("</g>")
    row, col, shown = cursor
    if shown:
        fg = screen[row][col][1]
        out.append('<rect x="%d" y="%d" width="%d" height="3" fill="%s"/>'
                   % (col * CELL_W, row * CELL_H + CELL_H - 4, CELL_W, PALETTE[fg]))
    out.append("</svg>\n")
    return "\n".join(out)


# --- the screens ----------------------------------------------------------------

def save(out_dir, name, shot, title):
    screen, cursor = shot
    path = os.path.join(out_dir, name + ".svg")
    with open(path, "w", encoding="utf-8") as f:
        f.write(svg(screen, cursor, title))
    # Drawn once as PNG to be sure every viewer can read it.
    subprocess.run(["rsvg-convert", path], check=True, stdout=subprocess.DEVNULL)
    print("pictures: " + path)


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: pictures.py ORB_BINARY OUTPUT_DIR")
    orb, out_dir = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    here = os.path.dirname(os.path.abspath(__file__))
    os.makedirs(out_dir, exist_ok=True)
    board = tempfile.mkdtemp(prefix="orb-pictures-")
    try:
        subprocess.run(["bash", os.path.join(here, "sample-board.sh"), board + "/b"], check=True)
        board += "/b"
        tmux = Tmux("'%s'" % orb, board)
        try:
            tmux.wait_for("Title:")
            tmux.type("Sysop meeting on Friday")
            tmux.keys("Enter")
            tmux.wait_for("Enter a blank line")
            for line in ["The monthly sysop meeting is on Friday at eight, in the back room of",
                         "the computer club. Bring your own modem and a floppy with your",
                         "favourite door games. Coffee is on the house."]:
                tmux.type(line)
                tmux.keys("Enter")
            tmux.type("New nodes: 2 and 3 now take 14400 ")
            tmux.wait_for("14400")
            save(out_dir, "editing", tmux.capture(), "orb: typing an entry")
            tmux.type("bps calls.")
            tmux.keys("Enter", "Home")
            tmux.wait_for("Help Screen")
            save(out_dir, "help", tmux.capture(), "orb: the help screen")
            tmux.keys("Enter")
            tmux.wait_for("ORB Commands")
            save(out_dir, "command-mode", tmux.capture(), "orb: the command mode")
            tmux.type("V")
            tmux.wait_for("after S")
            save(out_dir, "caller-view", tmux.capture(),
                 "orb: V, the news as callers will see it after S")
            tmux.keys("Escape")
            tmux.wait_for("ORB Commands")
            tmux.keys("F10")
            tmux.wait_for("to redefine LINE colors")
            save(out_dir, "colour-setup", tmux.capture(), "orb: the colour setup of the ANSI header")
            tmux.keys("Escape")
            tmux.wait_for("ORB Commands")
            tmux.type("A")
            tmux.wait_for("(Y/N)")
            tmux.type("Y")
            tmux.wait_for("Thank you")
        finally:
            tmux.close()
        tmux = Tmux("'%s' -d newsg" % orb, board)
        try:
            tmux.wait_for("Entry # to Delete")
            save(out_dir, "deletion", tmux.capture(), "orb -d: the entries of a news file")
            tmux.keys("Escape")
        finally:
            tmux.close()
    finally:
        shutil.rmtree(os.path.dirname(board), ignore_errors=True)


if __name__ == "__main__":
    main()
