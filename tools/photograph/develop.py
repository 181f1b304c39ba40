# The develop step after the render: recolours the fruit on its own mask as a photographer would a
# print, adds the lens's fall-off and the sensor's grain, and writes the 24-bit BMP.
import os
import struct

import numpy as np

GRAIN_SEED = 1919
PIXELS_PER_METRE = 2834  # 72 dots per inch
FRUIT_CURVE = 3.0
FRUIT_GAIN = 0.93


def load(path, channels):
    import bpy
    img = bpy.data.images.load(path)
    img.colorspace_settings.name = "Non-Color"
    w, h = img.size
    a = np.empty(w * h * 4, dtype=np.float32)
    img.pixels.foreach_get(a)
    bpy.data.images.remove(img)
    # Blender's rows run bottom to top.
    return a.reshape(h, w, 4)[::-1, :, :channels].astype(np.float64)


def smoothstep(a, b, x):
    t = np.clip((x - a) / (b - a), 0, 1)
    return t * t * (3 - 2 * t)


def _fruit_curve(v):
    """Deeper shadows and middle tones, the lit tops kept bright."""
    top = smoothstep(0.95, 1.0, v)
    return FRUIT_GAIN * v ** FRUIT_CURVE * (1 - top) + v * top


def recolour(c, mask):
    """The fruit in the print made the saturated red-purple of the original photograph: green taken
    out except in the brightest glints, red and blue deepened by a curve and drawn towards each
    other; the rest of the picture as it was."""
    r, g, b = c[..., 0], c[..., 1], c[..., 2]
    glint = smoothstep(0.7, 0.98, g)
    red, blue = (_fruit_curve(np.clip(v, 0, 1)) for v in (r, b))
    blue = red + (blue - red) * 0.1
    out = np.stack([red, np.zeros_like(g), blue], -1)
    out = out * (1 - glint[..., None]) + c * glint[..., None]
    m = mask[..., None]
    return c * (1 - m) + out * m


def vignette(c):
    h, w = c.shape[:2]
    y, x = np.mgrid[0:h, 0:w]
    d2 = ((x - (w - 1) / 2) ** 2 + (y - (h - 1) / 2) ** 2) / (0.5 * max(w, h)) ** 2
    return c * (1 - 0.06 * d2)[..., None]


def grain(c, scale):
    """Sensor grain: mostly in brightness, a little in colour, a touch larger than a pixel, strongest
    in the middle tones."""
    rng = np.random.Generator(np.random.PCG64(GRAIN_SEED))
    h, w = c.shape[:2]
    mono = rng.standard_normal((h, w))
    chroma = rng.standard_normal((h, w, 3))
    kernel = np.array([0.25, 0.5, 0.25])

    def soften(a):
        a = np.apply_along_axis(lambda v: np.convolve(v, kernel, "same"), 0, a)
        return np.apply_along_axis(lambda v: np.convolve(v, kernel, "same"), 1, a)

    mono = soften(mono) / 0.61
    for k in range(3):
        chroma[..., k] = soften(chroma[..., k]) / 0.61
    luma = c @ np.array([0.3, 0.55, 0.15])
    sigma = (1.6 / 255) * scale * (0.35 + 1.3 * np.sqrt(np.clip(luma, 0, 1)) * (1.2 - np.clip(luma, 0, 1)))
    return c + sigma[..., None] * (0.85 * mono[..., None] + 0.35 * chroma)


def develop(beauty, mask, full_size=True):
    c = recolour(beauty, np.clip(mask, 0, 1))
    c = vignette(c)
    c = grain(c, 1.0 if full_size else 0.6)
    return np.clip(np.floor(c * 255 + 0.5), 0, 255).astype(np.uint8)


def bmp_bytes(rgb):
    """An uncompressed 24-bit BMP: bottom row first, blue-green-red, rows padded to four bytes."""
    h, w = rgb.shape[:2]
    row = (3 * w + 3) // 4 * 4
    pixels = np.zeros((h, row), dtype=np.uint8)
    pixels[:, :3 * w] = rgb[::-1, :, ::-1].reshape(h, 3 * w)
    header = struct.pack("<2sIHHI", b"BM", 54 + row * h, 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, row * h, PIXELS_PER_METRE, PIXELS_PER_METRE, 0, 0)
    return header + info + pixels.tobytes()


def develop_files(out, small):
    beauty = load(os.path.join(out, "beauty.png"), 3)
    mask = load(os.path.join(out, "fruit0001.exr"), 1)[..., 0]
    develop_arrays(out, beauty, mask, small)


def develop_arrays(out, beauty, mask, small):
    rgb = develop(beauty, mask, not small)
    with open(os.path.join(out, "picture.bmp"), "wb") as fh:
        fh.write(bmp_bytes(rgb))
