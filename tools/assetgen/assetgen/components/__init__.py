"""One module per screen or component. Each module defines ``build(pack)``; the generator runs
every module of this package in name order, so adding a scene means adding one file here."""

import importlib
import pkgutil


def modules():
    names = sorted(m.name for m in pkgutil.iter_modules(__path__) if not m.name.startswith("_"))
    return [importlib.import_module(__name__ + "." + n) for n in names]
