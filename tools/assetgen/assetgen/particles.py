"""Particle property lists in the 2D particle designer format, with the shared textures
"particles/dot.png" (16 x 16 soft disc) and "particles/star.png" (24 x 24).

Files the code plays by name are one-shot bursts (0.3-0.8 s, so the system removes itself);
layout systems that the code starts and stops are continuous (duration -1); layout bursts that
the code restarts last 1.0 s. No system has more than 40 particles.
"""

import plistlib

from . import art

MAX_PARTICLES = 40


def system(texture="dot.png", duration=0.5, count=30, life=0.8, speed=160, angle=90, spread=180,
           gravity=(0, -200), size=(20, 4), colour=(1, 1, 1), end_alpha=0.0, additive=False, radial=False):
    if count > MAX_PARTICLES:
        raise ValueError("at most %d particles" % MAX_PARTICLES)
    r, g, b = colour
    d = {
        "emitterType": 1.0 if radial else 0.0,
        "maxParticles": count,
        "duration": float(duration),
        "particleLifespan": life,
        "particleLifespanVariance": life * 0.25,
        "angle": float(angle),
        "angleVariance": float(spread),
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": 10.0, "sourcePositionVariancey": 10.0,
        "speed": float(speed), "speedVariance": speed * 0.3,
        "gravityx": float(gravity[0]), "gravityy": float(gravity[1]),
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "maxRadius": 80.0 if radial else 0.0, "maxRadiusVariance": 10.0 if radial else 0.0,
        "minRadius": 0.0, "rotatePerSecond": 180.0 if radial else 0.0, "rotatePerSecondVariance": 0.0,
        "startParticleSize": float(size[0]), "startParticleSizeVariance": size[0] * 0.25,
        "finishParticleSize": float(size[1]), "finishParticleSizeVariance": 0.0,
        "startColorRed": r, "startColorGreen": g, "startColorBlue": b, "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.05, "startColorVarianceGreen": 0.05, "startColorVarianceBlue": 0.05,
        "startColorVarianceAlpha": 0.0,
        "finishColorRed": r, "finishColorGreen": g, "finishColorBlue": b, "finishColorAlpha": end_alpha,
        "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0, "finishColorVarianceBlue": 0.0,
        "finishColorVarianceAlpha": 0.0,
        "rotationStart": 0.0, "rotationStartVariance": 180.0 if texture == "star.png" else 0.0,
        "rotationEnd": 0.0, "rotationEndVariance": 0.0,
        "blendFuncSource": 770, "blendFuncDestination": 1 if additive else 771,
        "textureFileName": texture,
        "textureImageData": "",
    }
    return d


def add_textures(pack):
    pack.add_surface("particles/dot.png", art.disc(16, art.WHITE, soft=True))
    pack.add_surface("particles/star.png", art.star(24, art.WHITE))


def add(pack, name, props):
    path = "particles/%s.plist" % name
    pack.add(path, plistlib.dumps(props, fmt=plistlib.FMT_XML, sort_keys=False))
    pack.particles[path] = {"duration": props["duration"], "count": props["maxParticles"]}
