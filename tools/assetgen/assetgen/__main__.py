"""Command line: ``python3 -m assetgen --out DIR [--stamp FILE]`` writes the pack;
``--contact-sheet PNG [--filter PREFIX]`` draws the pack's images on one sheet."""

import argparse
import sys

from .build import build_pack
from .pack import PackError


def main(argv=None):
    ap = argparse.ArgumentParser(prog="assetgen")
    ap.add_argument("--out", help="pack root to write")
    ap.add_argument("--stamp", help="file touched after a successful write")
    ap.add_argument("--contact-sheet", help="write a PNG contact sheet of the images")
    ap.add_argument("--filter", default="", help="only images whose path starts with this")
    args = ap.parse_args(argv)
    if not args.out and not args.contact_sheet:
        ap.error("nothing to do: give --out and/or --contact-sheet")
    try:
        pack = build_pack()
    except PackError as e:
        print("assetgen: %s" % e, file=sys.stderr)
        return 1
    if args.out:
        pack.write(args.out)
        if args.stamp:
            with open(args.stamp, "w") as f:
                f.write("%d files\n" % len(pack.files))
    if args.contact_sheet:
        from .contactsheet import contact_sheet
        contact_sheet(pack, args.contact_sheet, args.filter)
    return 0


if __name__ == "__main__":
    sys.exit(main())
