# Everything but the fruit: the table's boards, the plate, the fluted pastry shell with its crumbs and
# the piped cream, as heights and surfaces of revolution made from the scene's seeds.
import numpy as np

import meshes

MM = 0.001
PLATE_TOP = 0.009
SHELL_TOP = PLATE_TOP + 0.031
SHELL_RADIUS = 0.121  # outer radius at the lip, without the flutes
FLUTES = 28
FLUTE_DEPTH = 3.2 * MM
CREAM_RADIUS = 0.1125
CREAM_EDGE = SHELL_TOP - 2.5 * MM
CREAM_DOME = 6 * MM


def plate_profile():
    """(r, z) from the centre of the underside out, round the lip and back over the top to the centre."""
    under = [(0.0, 0.0015), (0.100, 0.0015), (0.103, 0.0), (0.113, 0.0), (0.117, 0.002), (0.135, 0.004),
             (0.156, 0.0112)]
    lip = [(0.1585 + 0.0022 * np.sin(a), 0.0134 - 0.0022 * np.cos(a)) for a in np.linspace(0.3, np.pi, 9)]
    top = [(0.156 - 0.022 * a, 0.0156 - (0.0156 - PLATE_TOP) * (3 * a * a - 2 * a ** 3)) for a in np.linspace(0, 1, 12)[1:]]
    top += [(r, PLATE_TOP) for r in np.linspace(0.125, 0.0, 14)[1:]]
    return under + lip + top


def shell(rng):
    """The fluted shell: vertices, quads and a browning value per vertex."""
    lip = 4.5 * MM
    zt = SHELL_TOP
    prof, outer = [], []
    # Inside of the base, up the inner wall, over the rounded lip, down the outside.
    for r in np.linspace(0.0, 0.105, 8):
        prof.append((r, PLATE_TOP + 4 * MM)); outer.append(0.0)
    for z in np.linspace(PLATE_TOP + 4 * MM, zt - lip / 2, 8):
        prof.append((SHELL_RADIUS - lip - 0.7 * MM + 1.2 * MM * (z - PLATE_TOP) / (zt - PLATE_TOP), z)); outer.append(0.55)
    c = (SHELL_RADIUS - lip / 2, zt - lip / 2)
    for k in range(1, 12):
        a = np.pi - np.pi * k / 12
        prof.append((c[0] + lip / 2 * np.cos(a), c[1] + lip / 2 * np.sin(a) * 1.05)); outer.append(0.55 + 0.45 * k / 12)
    for z in np.linspace(zt - lip / 2, PLATE_TOP + 1.5 * MM, 12):
        prof.append((SHELL_RADIUS - 1.8 * MM * (1 - (z - PLATE_TOP) / (zt - PLATE_TOP)), z)); outer.append(1.0)
    for k in range(1, 5):
        a = np.pi / 2 * k / 4
        prof.append((SHELL_RADIUS - 1.8 * MM - 1.5 * MM * np.sin(a), PLATE_TOP + 1.5 * MM * (1 - np.sin(a)) + 0.2 * MM)); outer.append(1.0)
    outer = np.array(outer)
    segments = FLUTES * 26
    wobble_seed = int(rng.integers(0, 10000))

    def flute(theta, k, r):
        scallop = np.abs(np.sin(FLUTES * theta / 2)) ** 0.55
        wobble = 0.6 * MM * meshes.value_noise(np.stack([np.cos(theta) * 3, np.sin(theta) * 3, 0 * theta], -1), wobble_seed)
        return r + outer[k] * (FLUTE_DEPTH * scallop + wobble) * (r > 0.05)

    v, q = meshes.lathe(prof, segments, flute)
    q = q[:, ::-1]  # the profile runs inside first: reversed, the faces look out of the pastry
    z = v[:, 2]
    theta = np.arctan2(v[:, 1], v[:, 0])
    ridge = np.abs(np.sin(FLUTES * theta / 2)) ** 2
    noise = meshes.fractal_noise(v / (4 * MM), 4, wobble_seed + 1)
    brown = np.clip((z - (zt - 9 * MM)) / (9 * MM), 0, 1) ** 1.5 * (0.55 + 0.3 * ridge) + 0.25 * noise + 0.12
    brown = np.clip(brown * (0.3 + 0.7 * np.repeat(outer, segments)), 0, 1)
    # Short pastry is rough: small pits and lumps on the whole surface.
    r = np.linalg.norm(v[:, :2], axis=1)
    rough = meshes.fractal_noise(v / (1.2 * MM), 3, wobble_seed + 2) * 0.35 * MM
    scale = np.where(r > 1e-6, (r + rough) / np.maximum(r, 1e-9), 1)
    v = v.copy()
    v[:, 0] *= scale
    v[:, 1] *= scale
    v[:, 2] += rough * 0.5 * (z > zt - lip)
    return v, q, brown


def crumbs(rng, count=90):
    """Little lumps of pastry on the plate by the shell's foot and a few on the lip."""
    ico_v, ico_f = _icosphere()
    verts, polys = [], []
    for k in range(count):
        on_lip = k < 12
        theta = rng.uniform(0, 2 * np.pi)
        if on_lip:
            r = SHELL_RADIUS - 2.2 * MM + rng.uniform(-1, 1) * MM
            z = SHELL_TOP + 0.3 * MM
            size = rng.uniform(0.4, 0.9) * MM
        else:
            r = SHELL_RADIUS + FLUTE_DEPTH + rng.gamma(1.6, 6 * MM)
            if r > 0.165:
                r = 0.125 + rng.uniform(0, 0.04)
            z = PLATE_TOP
            size = rng.uniform(0.35, 1.6) * MM * (1.3 if rng.uniform() < 0.15 else 1)
        lump = ico_v * (1 + 0.35 * meshes.value_noise(ico_v * 1.7 + rng.uniform(0, 50, 3), k))[:, None]
        lump = lump * size * np.array([1, rng.uniform(0.6, 1.1), rng.uniform(0.45, 0.8)])
        lump = lump @ meshes.rotation((0, 0, 1), rng.uniform(0, 6.3)).T
        centre = np.array([r * np.cos(theta), r * np.sin(theta), z + lump[:, 2].max() * 0.55])
        polys.append(ico_f + len(verts) * len(ico_v))
        verts.append(lump + centre)
    return np.concatenate(verts), [np.concatenate(polys)]


def _icosphere():
    t = (1 + 5 ** 0.5) / 2
    v = np.array([(-1, t, 0), (1, t, 0), (-1, -t, 0), (1, -t, 0), (0, -1, t), (0, 1, t), (0, -1, -t), (0, 1, -t),
                  (t, 0, -1), (t, 0, 1), (-t, 0, -1), (-t, 0, 1)], dtype=float)
    f = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11), (1, 5, 9), (5, 11, 4), (11, 10, 2), (10, 7, 6),
         (7, 1, 8), (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9), (4, 9, 5), (2, 4, 11), (6, 2, 10),
         (8, 6, 7), (9, 8, 1)]
    verts = [tuple(x / np.linalg.norm(x)) for x in v]
    cache = {}

    def mid(a, b):
        key = (min(a, b), max(a, b))
        if key not in cache:
            m = (np.array(verts[a]) + np.array(verts[b])) / 2
            verts.append(tuple(m / np.linalg.norm(m)))
            cache[key] = len(verts) - 1
        return cache[key]

    faces = []
    for a, b, c in f:
        ab, bc, ca = mid(a, b), mid(b, c), mid(c, a)
        faces += [(a, ab, ca), (b, bc, ab), (c, ca, bc), (ab, bc, ca)]
    return np.array(verts), np.array(faces)


def cream_height(x, y, seed, collars):
    """Height of the cream: a low dome, piped in a spiral, a border of shells, and a soft collar where
    each fruit has settled in. collars: list of (points (K, 2), raise) along each fruit's contact line."""
    r = np.hypot(x, y)
    theta = np.arctan2(y, x)
    base = CREAM_EDGE + CREAM_DOME * np.clip(1 - (r / CREAM_RADIUS) ** 2, 0, 1)
    pitch = 8.5 * MM
    phase = r / pitch - theta / (2 * np.pi)
    wobble = 0.15 * meshes.fractal_noise(np.stack([x / 0.02, y / 0.02, 0 * x], -1), 2, seed)
    spiral = 2.6 * MM * (0.5 + 0.5 * np.cos(2 * np.pi * (phase + wobble))) ** 1.8
    shells = np.zeros_like(r)
    count = 34
    for k in range(count):
        a = 2 * np.pi * k / count
        cx, cy = (CREAM_RADIUS - 6 * MM) * np.cos(a), (CREAM_RADIUS - 6 * MM) * np.sin(a)
        dx, dy = x - cx, y - cy
        # A shell: a round head tapering along the ring, ribbed by the star tip.
        along = dx * -np.sin(a) + dy * np.cos(a)
        across = dx * np.cos(a) + dy * np.sin(a)
        d = np.hypot(along / 1.25, across)
        swirl = np.arctan2(across, along) * 7 + d / (0.9 * MM)
        head = np.clip(1 - (d / (6.2 * MM)) ** 2, 0, None) ** 0.7
        shells = np.maximum(shells, 5.5 * MM * head * (1 + 0.09 * np.cos(swirl)))
    h = base + np.log(np.exp(spiral / (0.8 * MM)) + np.exp(shells / (0.8 * MM))) * 0.8 * MM
    h += 0.25 * MM * meshes.fractal_noise(np.stack([x / (3 * MM), y / (3 * MM), 0 * x], -1), 3, seed + 1)
    for points, rise in collars:
        box = (x > points[:, 0].min() - 0.01) & (x < points[:, 0].max() + 0.01) & \
              (y > points[:, 1].min() - 0.01) & (y < points[:, 1].max() + 0.01)
        if not box.any():
            continue
        px, py = x[box], y[box]
        d2 = np.min((px[:, None] - points[None, :, 0]) ** 2 + (py[:, None] - points[None, :, 1]) ** 2, axis=1)
        h[box] += rise * np.exp(-d2 / (2.8 * MM) ** 2)
    return h


def cream(seed, collars, n_r=170, n_theta=520):
    rr = CREAM_RADIUS * np.sqrt(np.linspace(0, 1, n_r))[1:]
    th = np.linspace(0, 2 * np.pi, n_theta, endpoint=False)
    R, T = np.meshgrid(rr, th, indexing="ij")
    x, y = R * np.cos(T), R * np.sin(T)
    h = cream_height(x.ravel(), y.ravel(), seed, collars).reshape(x.shape)
    v = np.stack([x, y, h], -1).reshape(-1, 3)
    centre = np.array([[0, 0, cream_height(np.zeros(1), np.zeros(1), seed, collars)[0]]])
    quads = meshes.grid_faces(len(rr), n_theta, wrap=True)[:, ::-1] + 1  # facing up
    fan = np.array([(0, 1 + j, 1 + (j + 1) % n_theta) for j in range(n_theta)])
    return np.concatenate([centre, v]), [fan, quads]


def boards(rng, count=8, width=0.098, gap=0.0022):
    """The table: boards across the picture, each with its own small height, tilt and grain."""
    planks = []
    y = -0.46
    for k in range(count):
        w = width * rng.uniform(0.85, 1.2)
        planks.append({
            "y0": y, "y1": y + w,
            "height": rng.uniform(-0.5, 0.3) * MM,
            "tilt": rng.uniform(-0.002, 0.002),
            "grain": {
                "pith_y": rng.uniform(-0.3, 0.3) * w, "pith_z": -rng.uniform(0.03, 0.2),
                "slope_y": rng.uniform(-0.06, 0.06), "slope_z": rng.uniform(-0.03, 0.03),
                "rings_per_m": rng.uniform(180, 420), "warp": rng.uniform(0.3, 1.2),
                "warp_scale": rng.uniform(4, 14), "offset": rng.uniform(0, 100),
                "shade": rng.uniform(-0.12, 0.12), "contrast": rng.uniform(0.5, 1.0),
                "knot": bool(rng.uniform() < 0.35), "knot_x": rng.uniform(-0.5, 0.5),
            },
        })
        y += w + gap
    return planks
