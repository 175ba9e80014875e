"""The framework's and scene layer's own files: shaders, fonts, the particles that the scene base
and the scene layer play, and the language folders with their search-path probe."""

import os
import re

from .. import art, particles
from ..particles import system

# The sprite filters' HSL conversions are written once, in the framework's filter source; the
# pack's hue-saturation-lightness shader takes them from there, so both convert alike.
FILTER_SOURCE = os.path.join(os.path.dirname(__file__), "..", "..", "..", "..", "framework", "drawing",
                             "XFSpriteFilter.cpp")


def _hsl_functions():
    with open(FILTER_SOURCE, encoding="utf-8") as f:
        text = f.read()
    m = re.search(r'const char\* const kHslFunctions = R"\((.*?)\)";', text, re.S)
    if not m:
        raise SystemExit("assetgen: no kHslFunctions raw string in " + FILTER_SOURCE)
    return m.group(1).strip("\n")


HSL_FUNCTIONS = _hsl_functions()

FONT_SOURCE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
FONT_COPYRIGHT = "/usr/share/doc/fonts-wqy-microhei/copyright"

LANGUAGES = ["zh-cn", "fr-fr", "it-it", "de-de", "es-es", "nl-nl", "ru-ru", "ko-kr", "ja-jp", "hu-hu",
             "pt-pt", "ar-sa"]

SHADERS = {
    "shader/HSLadjust.fsh": """\
// Hue, saturation and lightness shift of a texture. uH in degrees, uS and uL in -100..100.
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float uH;
uniform float uS;
uniform float uL;

""" + HSL_FUNCTIONS + """
void main() {
    vec4 tex = texture2D(u_texture, v_texCoord);
    if (tex.a <= 0.0) {
        gl_FragColor = vec4(0.0);
        return;
    }
    vec3 straight = tex.rgb / tex.a;
    vec3 hsl = rgbToHsl(straight);
    hsl.x = fract(hsl.x + uH / 360.0);
    hsl.y = clamp(hsl.y * (1.0 + uS / 100.0), 0.0, 1.0);
    hsl.z = clamp(hsl.z + (uL / 100.0) * (uL > 0.0 ? 1.0 - hsl.z : hsl.z), 0.0, 1.0);
    gl_FragColor = vec4(hslToRgb(hsl) * tex.a, tex.a) * v_color;
}
""",
    "shader/black.fsh": """\
// The texture's shape in black: its alpha times the vertex alpha.
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;

void main() {
    float a = texture2D(u_texture, v_texCoord).a * v_color.a;
    gl_FragColor = vec4(0.0, 0.0, 0.0, a);
}
""",
    "shader/efx_brightness.fsh": """\
// Glow: adds glowcolor to the lit part of the texture.
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec3 glowcolor;

void main() {
    vec4 tex = texture2D(u_texture, v_texCoord) * v_color;
    gl_FragColor = vec4(min(tex.rgb + glowcolor * tex.a, vec3(tex.a)), tex.a);
}
""",
    "shader/efx_blur.fsh": """\
// Box blur of blurRadius pixels with sampleNum steps per axis (at most 8).
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform vec2 resolution;
uniform float blurRadius;
uniform float sampleNum;

void main() {
    vec4 sum = vec4(0.0);
    float count = 0.0;
    vec2 unit = vec2(1.0) / resolution;
    float n = clamp(sampleNum, 1.0, 8.0);
    float stride = blurRadius / n;
    for (int i = -8; i <= 8; i++) {
        for (int j = -8; j <= 8; j++) {
            if (abs(float(i)) <= n && abs(float(j)) <= n) {
                sum += texture2D(u_texture, v_texCoord + vec2(float(i), float(j)) * stride * unit);
                count += 1.0;
            }
        }
    }
    gl_FragColor = (sum / count) * v_color;
}
""",
    "shader/hueChange.vsh": """\
// Position-texture-colour without model-view matrix, for the hue-changed sprite.
attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_projection;
#ifdef GL_ES
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
#else
varying vec4 v_color;
varying vec2 v_texCoord;
#endif

void main() {
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
""",
    "shader/hueChange.fsh": """\
// Hue change by a colour matrix. u_hue already carries the alpha; it is uploaded untransposed,
// so the colour is a row vector times the matrix.
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform mat3 u_hue;
uniform float u_alpha;

void main() {
    vec4 tex = texture2D(u_texture, v_texCoord);
    gl_FragColor = vec4(tex.rgb * u_hue, tex.a * u_alpha);
}
""",
}

# name: settings. Bursts the scene base and the scene layer play by name, then the layout ones.
PARTICLES = {
    "next": system("star.png", 0.4, 20, 0.6, 180, colour=(1, 0.85, 0.3)),
    "commontips": system("star.png", 0.6, 30, 0.8, 200, colour=(1, 0.9, 0.4)),
    "correct01": system("star.png", 0.5, 30, 0.7, 220, colour=(0.5, 0.9, 0.4)),
    "correct02": system("dot.png", 0.5, 30, 0.7, 200, colour=(0.4, 0.8, 1)),
    "step01": system("dot.png", 0.4, 25, 0.6, 160, colour=(1, 0.7, 0.85)),
    "step04": system("star.png", 0.6, 36, 0.9, 240, colour=(1, 0.85, 0.3), additive=True),
    "finish": system("star.png", 0.8, 40, 1.0, 260, colour=(1, 0.95, 0.5), additive=True),
    "taphint": system("dot.png", 0.5, 16, 0.5, 60, spread=180, gravity=(0, 0), colour=(1, 1, 1), radial=True),
    "cloth": system("star.png", 0.5, 24, 0.6, 150, colour=(0.8, 0.6, 1)),
    "flashing": system("star.png", 0.4, 20, 0.5, 120, gravity=(0, 0), colour=(1, 1, 1), additive=True),
    "bubble": system("dot.png", 0.6, 24, 0.9, 80, gravity=(0, 60), size=(24, 30), colour=(0.8, 0.95, 1),
                     end_alpha=0.2),
    "smoke": system("dot.png", 0.7, 24, 1.0, 60, gravity=(0, 40), size=(30, 50), colour=(0.9, 0.9, 0.9)),
}
for _i, _c in enumerate([(1, .5, .5), (1, .8, .3), (1, 1, .4), (.5, .9, .4), (.4, .8, 1), (.8, .6, 1)], 1):
    PARTICLES["finish_%02d" % _i] = system("star.png", 0.8, 36, 1.0, 240, colour=_c)


def _probe(colour):
    return art.solid(8, 8, colour)


def _bitmap_font(pack):
    """fonts/textnum.fnt + textnum.png: a BMFont text-format font of "0123456789+-"."""
    chars = "0123456789+-"
    cw, ch = 28, 40
    s, cr = art.surface(cw * len(chars), ch)
    lines = ['info face="textnum" size=36 bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
             'padding=0,0,0,0 spacing=0,0',
             "common lineHeight=%d base=32 scaleW=%d scaleH=%d pages=1 packed=0" % (ch, cw * len(chars), ch),
             'page id=0 file="textnum.png"', "chars count=%d" % len(chars)]
    for i, c in enumerate(chars):
        art.text(cr, c, i * cw + cw / 2, ch / 2, 32, art.YELLOW)
        lines.append("char id=%d x=%d y=0 width=%d height=%d xoffset=0 yoffset=0 xadvance=%d page=0 chnl=15"
                     % (ord(c), i * cw, cw, ch, cw - 2))
    pack.add_surface("fonts/textnum.png", s)
    pack.add("fonts/textnum.fnt", "\n".join(lines) + "\n")


def _model(pack):
    """game/common/model/cube.obj + cube.png: a unit cube centred on the origin, for the 3D sprite.
    Each face shows the whole texture: a white square with a blue border."""
    corners = [(x, y, z) for z in (-0.5, 0.5) for y in (-0.5, 0.5) for x in (-0.5, 0.5)]
    faces = [(0, 2, 3, 1), (4, 5, 7, 6), (0, 1, 5, 4), (2, 6, 7, 3), (0, 4, 6, 2), (1, 3, 7, 5)]
    lines = ["# A unit cube centred on the origin.", "o cube"]
    lines += ["v %g %g %g" % c for c in corners]
    lines += ["vt 0 0", "vt 1 0", "vt 1 1", "vt 0 1"]
    for a, b, c, d in faces:
        lines.append("f %d/1 %d/2 %d/3" % (a + 1, b + 1, c + 1))
        lines.append("f %d/1 %d/3 %d/4" % (a + 1, c + 1, d + 1))
    pack.add("game/common/model/cube.obj", "\n".join(lines) + "\n")
    s, cr = art.surface(16, 16)
    cr.set_source_rgb(*art.rgb(art.BLUE)[:3])
    cr.paint()
    cr.rectangle(2, 2, 12, 12)
    cr.set_source_rgb(1, 1, 1)
    cr.fill()
    pack.add_surface("game/common/model/cube.png", s)


def build(pack):
    for path, src in SHADERS.items():
        pack.add(path, src)
    _model(pack)

    with open(FONT_SOURCE, "rb") as f:
        pack.add("fonts/wqy-microhei.ttc", f.read())
    with open(FONT_COPYRIGHT, "rb") as f:
        pack.add("fonts/LICENSE-wqy-microhei.txt", f.read())
    _bitmap_font(pack)

    particles.add_textures(pack)
    for name in sorted(PARTICLES):
        particles.add(pack, name, PARTICLES[name])

    # Search-path probe: the root copy differs from every language copy.
    pack.add_surface("lang_probe.png", _probe((0x80, 0x80, 0x80)))
    for i, lang in enumerate(LANGUAGES):
        hue = [(0xe8, 0x4a, 0x4a), (0x4a, 0x6a, 0xe8), (0x4a, 0xb8, 0x5a), (0xe8, 0xc8, 0x3a),
               (0xe8, 0x8a, 0x3a), (0x8a, 0x4a, 0xe8), (0x3a, 0xc8, 0xc8), (0xe8, 0x4a, 0xb8),
               (0x9a, 0x6a, 0x3a), (0x3a, 0x6a, 0x3a), (0x2a, 0x2a, 0x7a), (0xc8, 0xc8, 0xc8)][i]
        pack.add_surface(lang + "/lang_probe.png", _probe(hue))
