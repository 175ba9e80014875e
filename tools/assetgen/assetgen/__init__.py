"""Generator of the game's asset pack.

Run as ``/usr/bin/python3 -m assetgen --out DIR`` (with tools/assetgen on PYTHONPATH). Every
module under ``assetgen.components`` describes one screen or component and adds its files to
the pack; the format writers (layout, skel, art, particles, sounds, messages) live beside this
file. Output is deterministic: the same sources give the same bytes.
"""
