"""Command line: ``python3 -m assetgen --out DIR [--stamp FILE]`` writes the pack;
``--contact-sheet PNG [--filter PREFIX]`` draws the pack's images on one sheet;
``--wardrobe-sheets DIR`` draws every pet's wardrobe (icons, worn in the scene, worn in the pet
house, the pet-house pet dressed) and the gifts."""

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
    ap.add_argument("--wardrobe-sheets", metavar="DIR",
                    help="write wardrobe_<pet>.png for every pet and gifts.png into DIR")
    args = ap.parse_args(argv)
    if not args.out and not args.contact_sheet and not args.wardrobe_sheets:
        ap.error("nothing to do: give --out, --contact-sheet or --wardrobe-sheets")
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
    if args.wardrobe_sheets:
        import os
        from .components.pethouse_pets import PETS
        from .contactsheet import gift_sheet, wardrobe_sheet
        os.makedirs(args.wardrobe_sheets, exist_ok=True)
        for pet in PETS:
            wardrobe_sheet(pet, os.path.join(args.wardrobe_sheets, "wardrobe_%s.png" % pet))
        gift_sheet(pack, os.path.join(args.wardrobe_sheets, "gifts.png"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
