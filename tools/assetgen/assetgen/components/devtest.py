"""The developer test scene (p100_test.json): a zoom layer with a draggable picture, a column of
buttons and a photo area with its fade timelines."""

from .. import art
from ..layout import B, L, Layout, N, S, Timeline, add_layout, root

D = "game/p100_test/"
BUTTONS = [("zoomBtn", art.Words("Zoom", "缩放")), ("bodyBtn", art.Words("Body", "身体")),
           ("albumBtn", art.Words("Album", "相册")), ("cameraBtn", art.Words("Camera", "相机")),
           ("imageCloseBtn", art.Words("Close", "关闭"))]


def build(pack):
    for name, label in BUTTONS:
        pack.add_surface(D + name + ".png", art.in_languages(lambda: art.plate_button(120, 60, art.TOOL, label, font=22)))
    pack.add_surface(D + "touching.png", art.animal_face("rabbit", 160))
    pack.add_surface(D + "background.png", art.solid(1363, 768, art.lighter(art.TOOL, 0.8)))
    kids = [
        L("zoomLayer", (0, 0), (1363, 768), children=[
            S("deco_bg", D + "background.png", (681.5, 384)),
            N("zoomPosOff", (900, 450), scale=(1.5, 1.5)),
            S("touchingSp", D + "touching.png", (900, 450)),
        ]),
    ]
    for i, (name, _) in enumerate(BUTTONS):
        kids.append(B(name, D + name + ".png", (90, 650 - 90 * i), size=(120, 60)))
    kids.append(L("imageArea", (481.5, 234), (400, 300), alpha=0,
                  children=[S("imageSp", "base/none.png", (200, 150))]))
    add_layout(pack, Layout("game/json/p100_test.json", root(children=kids),
                            ranges=[("imageIn", 0, 18), ("imageout", 18, 36)],
                            timelines=[Timeline("imageArea", "Alpha", [(0, 0), (18, 255), (36, 0)])]))
