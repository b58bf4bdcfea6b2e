// Benchmark-only: reports when a program's first complete frame reached the window system.
#pragma once

namespace zarvik::platform::bench {

// Call once the application object exists. When every visible widget of a top-level window
// has been painted and the window system holds those pixels, prints one line
//   first_frame_ns=<steady clock> vm_hwm_kb=<peak resident> vm_rss_kb=<resident>
// on standard output and ends the process at once with status 0. With ZARVIK_FIRST_FRAME_PNG
// set, the read-back is saved there first, to check by eye what counted as the frame;
// with ZARVIK_FIRST_FRAME_SMAPS set, the process's memory map with each mapping's resident size.
void installFirstFrameProbe();

}  // namespace zarvik::platform::bench
