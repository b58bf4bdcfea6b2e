#!/usr/bin/env python3
# Ratios of each benchmark figure to its peer, from Google Benchmark JSON output.
"""Prints each measured figure beside its peer, as ratios, from Google Benchmark JSON files."""
import json
import sys

UNIT_TO_MS = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
FRAME_MS = 1000.0 / 60.0
RECORD_READ_BUDGET_MS = 20.0  # reading a record of 10,000 lines


def medians(paths):
    """run name -> the median row (or the only row, without repetitions)."""
    rows = {}
    for path in paths:
        with open(path) as handle:
            data = json.load(handle)
        for row in data["benchmarks"]:
            if row.get("error_occurred"):
                print(f"!! {row['name']}: {row.get('error_message', 'failed')}")
                continue
            name = row.get("run_name", row["name"])
            if row.get("run_type") == "aggregate" and row.get("aggregate_name") != "median":
                continue
            if row.get("run_type") == "aggregate" or name not in rows:
                rows[name] = row
    return rows


def ms(row):
    return row["real_time"] * UNIT_TO_MS[row["time_unit"]]


# The views beside the table: each figure and the peer it is measured against.
VIEW_PAIRS = (
    ("panel line put on screen: what was drawn", "BM_PanelLinePresented_DrawnArea",
     "the whole panel", "BM_PanelLinePresented_WholePanel"),
    ("one panel line: interface font", "BM_LineDrawn_InterfaceFont",
     "the table's fixed font", "BM_LineDrawn_TableFixedFont"),
    ("review table repainted: styled cells", "BM_ReviewTableRepainted_StyledCells",
     "plain cells", "BM_ReviewTableRepainted_PlainCells"),
)


def find(rows, start):
    for name, row in rows.items():
        if name.startswith(start):
            return row
    return None


def main(paths):
    rows = medians(paths)

    game = find(rows, "BM_StartUpToFirstFrame/game")
    bare = find(rows, "BM_StartUpToFirstFrame/bare_window")
    if game and bare:
        print("Start-up to the first complete frame (median of fresh processes):")
        print(f"  game {ms(game):8.1f} ms   bare window {ms(bare):8.1f} ms   ratio {ms(game) / ms(bare):.2f}")
        print("Peak memory after start-up (VmHWM at the first frame, median):")
        g, b = game["vm_hwm_kb"], bare["vm_hwm_kb"]
        print(f"  game {g / 1024:8.1f} MiB  bare window {b / 1024:8.1f} MiB  ratio {g / b:.2f}")

    drawing = [(name, row) for name, row in rows.items()
               if name.startswith(("BM_RedrawPanel", "BM_RepaintAll", "BM_ExposeWindow"))]
    if drawing:
        print(f"Drawing against one 60 Hz frame ({FRAME_MS:.1f} ms):")
        for name, row in drawing:
            print(f"  {name:40s} {ms(row) * 1000:9.1f} us   {ms(row) / FRAME_MS:7.4f} of a frame")

    views = [(label, find(rows, name), peer_label, find(rows, peer)) for label, name, peer_label, peer in VIEW_PAIRS]
    if any(row and peer for _, row, _, peer in views):
        print("The views beside the table, each against its peer:")
        for label, row, peer_label, peer in views:
            if row and peer:
                print(f"  {label:42s} {ms(row) * 1000:9.1f} us   {peer_label:22s} {ms(peer) * 1000:9.1f} us"
                      f"   ratio {ms(row) / ms(peer):.2f}")

    recording = find(rows, "BM_StandardGame_Recording")
    if recording:
        print("One standard game (deal, mark two, draw, collect a win), sound off:")
        print(f"  {'recording platform':40s} {ms(recording) * 1000:9.1f} us   ratio 1.00")
        for label, start in (("Qt surface", "BM_StandardGame_QtSurface"), ("Qt window, put on screen", "BM_StandardGame_QtWindow")):
            row = find(rows, start)
            if row:
                print(f"  {label:40s} {ms(row) * 1000:9.1f} us   ratio {ms(row) / ms(recording):.2f}"
                      f"   {ms(row) / FRAME_MS:.3f} of a frame")

    help_row = find(rows, "BM_HelpFreshProcess")
    if help_row:
        print("zarvik-odds return as a fresh process: all threads against --help (at most 3),"
              " one thread against the pure work (at most 2):")
        for variation in range(6):
            pure = find(rows, f"BM_ReturnPureWork/{variation}")
            single = find(rows, f"BM_ReturnFreshProcess/{variation}/1/")
            every = [row for name, row in rows.items()
                     if name.startswith(f"BM_ReturnFreshProcess/{variation}/") and row is not single]
            if not (pure and single and every):
                continue
            print(f"  V={variation}  all {ms(every[0]):6.2f} ms  --help {ms(help_row):5.2f} ms  ratio {ms(every[0]) / ms(help_row):5.2f}"
                  f"   one {ms(single):6.2f} ms  pure work {ms(pure):6.2f} ms  ratio {ms(single) / ms(pure):5.2f}")

    record = rows.get("BM_ReadRecord")
    record_bytes = rows.get("BM_ReadRecordBytes")
    if record and record_bytes:
        print(f"Reading the record of mistakes at 10,000 lines, against its {RECORD_READ_BUDGET_MS:.0f} ms budget:")
        print(f"  {'read and every line checked':40s} {ms(record):9.2f} ms   {ms(record) / RECORD_READ_BUDGET_MS:.3f} of the budget")
        print(f"  {'its bytes read alone':40s} {ms(record_bytes):9.2f} ms   ratio {ms(record) / ms(record_bytes):.0f}")


if __name__ == "__main__":
    main(sys.argv[1:])
