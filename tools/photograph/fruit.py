# The strawberries: each fruit's shape, its seeds in dimples, the cut face of a halved one, and the list
# of their parameters that the scene description records.
import numpy as np

import meshes

MM = 0.001


SIZE_STEP_MM = 1.25  # sizes lie on a lattice of this step, so any two differ by at least 1 mm
SIZE_SCALE = 0.98  # the whole lattice, to fit the fruit to the frame
OUTLINE_APART = 0.025  # any two outlines differ somewhere by this share of the width
SEEDS_APART_MM = 0.06  # any two seed spacings differ at the hulled end or at the tip by this


def fruit_sizes(rng, count):
    """Length and width of each fruit, each pair apart by a lattice step in one of them."""
    cells = []
    for i in range(11):
        length = 38.75 + SIZE_STEP_MM * i
        for j in range(60):
            width = SIZE_STEP_MM * j
            if 0.74 <= width / length <= 0.93:
                cells.append((length, width))
    chosen = rng.choice(len(cells), size=count, replace=False)
    return [(SIZE_SCALE * (cells[k][0] + rng.uniform(-0.1, 0.1)), SIZE_SCALE * (cells[k][1] + rng.uniform(-0.1, 0.1)))
            for k in chosen]


def seed_spacings(f):
    return f["seed_spacing_mm"], f["seed_spacing_mm"] * f["seed_tip_factor"]


def draw_fruit(rng, index, kind, size, others):
    """The parameters of one fruit, drawn from the generator rng until its outline and its seeds'
    spacing differ from those of every fruit drawn before."""
    length, width = size
    for _ in range(500):
        f = _draw(rng, index, kind, length, width)
        o = np.array(outline(f))
        s = np.array(seed_spacings(f))
        if all(np.max(np.abs(o - np.array(g["outline"]))) >= OUTLINE_APART and
               np.max(np.abs(s - np.array(seed_spacings(g)))) >= SEEDS_APART_MM for g in others):
            break
    f["outline"] = o.tolist()
    return f


def _draw(rng, index, kind, length, width):
    return {
        "index": index,
        "kind": kind,  # standing, leaning, lying or halved
        "length_mm": length,
        "width_mm": width,
        "shoulder": rng.uniform(0.25, 0.45),  # exponent of the rise from the hulled end
        "taper": rng.uniform(0.62, 0.88),  # exponent of the fall to the tip
        "hull_offset": rng.uniform(0.04, 0.10),
        "ellipticity": rng.uniform(0.0, 0.09),
        "ellipse_angle": rng.uniform(0, np.pi),
        "cheek": rng.uniform(0.02, 0.09),
        "cheek_angle": rng.uniform(0, 2 * np.pi),
        "cheek_at": rng.uniform(0.25, 0.6),
        "bend": rng.uniform(0.0, 0.10),
        "bend_angle": float(rng.choice([0.0, np.pi])) if kind == "halved" else rng.uniform(0, 2 * np.pi),
        "ribs": rng.uniform(0.005, 0.02),
        "rib_count": int(rng.integers(4, 8)),
        "rib_phase": rng.uniform(0, 2 * np.pi),
        "lumps": rng.uniform(0.015, 0.035),
        "noise_seed": 1000 + 37 * index,
        "seed_spacing_mm": rng.uniform(3.0, 3.9) * width / 36,
        "seed_tip_factor": rng.uniform(0.55, 0.75),
        "dimple_depth_mm": rng.uniform(0.38, 0.6),
        "hue": rng.uniform(-1, 1),  # towards red (-1) or purple (+1) within the red-purple
        "ripeness": rng.uniform(0.55, 1.0),
    }


def _profile(f, s):
    """Radius (over half the width) of the body at s (0 at the hulled end, 1 at the tip)."""
    a, b, s0 = f["shoulder"], f["taper"], f["hull_offset"]
    fine = np.linspace(0, 1, 2001)
    peak = np.max((fine + s0) ** a * (1 - fine) ** b)
    return (s + s0) ** a * np.clip(1 - s, 0, None) ** b / peak


def outline(f, stations=16):
    """The outline over its width at evenly spaced stations along the fruit: what tells shapes apart."""
    s = np.linspace(0.05, 0.95, stations)
    r = _profile(f, s)
    cheek = f["cheek"] * np.exp(-((s - f["cheek_at"]) / 0.25) ** 2)
    return (r * (1 + cheek)).tolist()


def surface(f, s, phi):
    """Points of the body (local frame: tip at the origin, hulled end up the z axis) at s, phi."""
    L, W = f["length_mm"] * MM, f["width_mm"] * MM
    r = 0.5 * W * _profile(f, s)
    r = r * (1 + f["ellipticity"] * np.cos(2 * (phi - f["ellipse_angle"])))
    r = r * (1 + f["cheek"] * np.exp(-((s - f["cheek_at"]) / 0.25) ** 2) * np.cos(phi - f["cheek_angle"]))
    r = r * (1 + f["ribs"] * np.cos(f["rib_count"] * phi + f["rib_phase"] + 1.5 * s))
    z = L * (1 - s)
    x, y = r * np.cos(phi), r * np.sin(phi)
    p = np.stack([x, y, z], axis=-1)
    lumps = meshes.fractal_noise(p / (6 * MM), 3, f["noise_seed"])
    p[..., 0] *= 1 + f["lumps"] * lumps
    p[..., 1] *= 1 + f["lumps"] * lumps
    bend = f["bend"] * L * s ** 2
    p[..., 0] += bend * np.cos(f["bend_angle"])
    p[..., 1] += bend * np.sin(f["bend_angle"])
    return p


def _seed_places(f, rng):
    """Seeds by dart throwing on the surface: spaced like real fruit, closer towards the tip."""
    s_grid = np.linspace(0.06, 0.975, 400)
    ring = surface(f, s_grid, np.zeros_like(s_grid))
    step = np.linalg.norm(np.diff(ring, axis=0), axis=1)
    band = 0.5 * (np.abs(ring[1:, 0]) + np.abs(ring[:-1, 0])) * step
    cdf = np.concatenate([[0], np.cumsum(band)])
    cdf /= cdf[-1]
    spacing = f["seed_spacing_mm"] * MM
    tries = 7000
    s = np.interp(rng.uniform(size=tries), cdf, s_grid)
    phi = rng.uniform(0, np.pi if f["kind"] == "halved" else 2 * np.pi, size=tries)
    if f["kind"] == "halved":
        keep = (phi > 0.12) & (phi < np.pi - 0.12)
        s, phi = s[keep], phi[keep]
    points = surface(f, s, phi)
    limits = spacing * (1 - (1 - f["seed_tip_factor"]) * s)
    found = np.zeros((len(s), 3))
    places, spacings = [], []
    for k in range(len(s)):
        n = len(places)
        if n and np.min(np.sum((found[:n] - points[k]) ** 2, axis=1)) < limits[k] ** 2:
            continue
        found[n] = points[k]
        places.append((s[k], phi[k]))
        spacings.append(limits[k])
    return np.array(places), np.array(spacings)


def _ellipsoid(segments=8, rings=5):
    theta = np.linspace(0, np.pi, rings + 1)[1:-1]
    phi = np.linspace(0, 2 * np.pi, segments, endpoint=False)
    v = [(0, 0, -1)]
    for t in theta:
        for p in phi:
            v.append((np.sin(t) * np.cos(p), np.sin(t) * np.sin(p), -np.cos(t)))
    v.append((0, 0, 1))
    v = np.array(v)
    tris, quads = [], []
    for j in range(segments):
        tris.append((0, 1 + (j + 1) % segments, 1 + j))
    for i in range(rings - 2):
        for j in range(segments):
            a = 1 + i * segments + j
            b = 1 + i * segments + (j + 1) % segments
            quads.append((a, b, b + segments, a + segments))
    top = len(v) - 1
    base = 1 + (rings - 2) * segments
    for j in range(segments):
        tris.append((base + j, base + (j + 1) % segments, top))
    return v, np.array(tris), np.array(quads)


def build_fruit(f, rng, n_phi=192, n_s=150):
    """Skin, seeds and (for a halved fruit) the cut face, in the fruit's local frame.
    Returns vertices, polygon arrays, the material slot of each polygon (0 skin, 1 seed, 2 cut face),
    a per-vertex flesh colour and a per-vertex 'along' value (0 hulled end, 1 tip)."""
    halved = f["kind"] == "halved"
    L, W = f["length_mm"] * MM, f["width_mm"] * MM
    u = np.linspace(0, 1, n_s)
    s = (0.5 - 0.5 * np.cos(np.pi * u))[1:-1]  # finer at both ends
    if halved:
        phi = np.linspace(0, np.pi, n_phi // 2 + 1)
    else:
        phi = np.linspace(0, 2 * np.pi, n_phi, endpoint=False)
    S, P = np.meshgrid(s, phi, indexing="ij")
    body = surface(f, S, P)
    # The hull's hollow: a shallow bowl inside the top rim.
    rim = body[0]
    cavity_rows = 6
    depth = 0.07 * L
    cav = []
    for k in range(1, cavity_rows):
        w = 1 - k / cavity_rows
        row = rim.copy()
        row[:, 0] *= w
        row[:, 1] *= w
        row[:, 2] = L - depth * (1 - w ** 2)
        cav.append(row)
    grid = np.concatenate([np.array(cav[::-1]), body], axis=0)
    along = np.concatenate([np.zeros(cavity_rows - 1), s])
    rows, cols = grid.shape[0], grid.shape[1]

    # Seeds: dimples pressed into the skin, an achene in each.
    places, spacings = _seed_places(f, rng)
    normals = meshes.grid_normals(grid, wrap=not halved)
    seed_points = surface(f, places[:, 0], places[:, 1])
    eps = 1e-4
    ds = surface(f, places[:, 0] + eps, places[:, 1]) - surface(f, places[:, 0] - eps, places[:, 1])
    dp = surface(f, places[:, 0], places[:, 1] + eps) - surface(f, places[:, 0], places[:, 1] - eps)
    seed_normals = np.cross(ds, dp)
    seed_normals /= np.linalg.norm(seed_normals, axis=1, keepdims=True)
    # Outward: away from the fruit's axis.
    outward = np.sign(np.sum(seed_normals[:, :2] * seed_points[:, :2], axis=1))
    seed_normals *= np.where(outward == 0, 1, outward)[:, None]
    flat = grid.reshape(-1, 3)
    nflat = normals.reshape(-1, 3)
    outward_v = np.sign(np.sum(nflat[:, :2] * flat[:, :2], axis=1) + 1e-15)
    nflat = nflat * outward_v[:, None]
    displacement = np.zeros(len(flat))
    depth_base = f["dimple_depth_mm"] * MM
    for p, d, sp in zip(seed_points, spacings, places[:, 0]):
        rd = 0.42 * d
        near = np.abs(flat - p).max(axis=1) < rd
        if not near.any():
            continue
        dist = np.linalg.norm(flat[near] - p, axis=1)
        x = np.clip(dist / rd, 0, 1)
        dd = depth_base * (1 - 0.4 * sp)
        displacement[near] = np.maximum(displacement[near], dd * (1 - x * x) ** 2)
    flat = flat - nflat * displacement[:, None]
    if halved:
        grid2 = flat.reshape(rows, cols, 3)
        grid2[:, 0, 1] = 0
        grid2[:, -1, 1] = 0
        flat = grid2.reshape(-1, 3)

    verts = [flat]
    polys = []
    mats = []
    # The grid runs from the hull to the tip and round: reversed, its faces look outwards.
    skin = meshes.grid_faces(rows, cols, wrap=not halved)[:, ::-1]
    polys.append(skin)
    mats.append(np.zeros(len(skin), int))
    # Poles: the hull's centre and the tip.
    hull_pole = len(flat)
    tip_pole = hull_pole + 1
    centre = np.array([0, 0, L - depth])
    tip = surface(f, np.array([1.0]), np.array([0.0]))[0]
    verts.append(np.array([centre, tip]))
    ring_cols = cols if not halved else cols - 1
    top = [(hull_pole, j, (j + 1) % cols) for j in range(ring_cols)]
    last = (rows - 1) * cols
    bottom = [(tip_pole, last + (j + 1) % cols, last + j) for j in range(ring_cols)]
    polys.append(np.array(top))
    polys.append(np.array(bottom))
    mats.append(np.zeros(2 * ring_cols, int))
    colour = [np.zeros((len(flat) + 2, 3))]
    along_v = [np.concatenate([np.repeat(along, cols), [0.0, 1.0]])]
    count = len(flat) + 2

    # Achenes.
    ev, etris, equads = _ellipsoid()
    seed_v = []
    seed_polys_t, seed_polys_q = [], []
    for k, (p, n, d, sp) in enumerate(zip(seed_points, seed_normals, spacings, places[:, 0])):
        t = ds[k] / np.linalg.norm(ds[k])
        t = t - n * np.dot(t, n)
        t /= np.linalg.norm(t)
        b = np.cross(n, t)
        twist = rng.uniform(-0.5, 0.5)
        t, b = t * np.cos(twist) + b * np.sin(twist), b * np.cos(twist) - t * np.sin(twist)
        size = rng.uniform(0.85, 1.15) * (1 - 0.3 * sp) * W / (36 * MM)
        dd = depth_base * (1 - 0.4 * sp)
        centre_s = p - n * dd * rng.uniform(0.45, 0.8)
        local = ev * np.array([0.30 * MM, 0.52 * MM, 0.26 * MM]) * size
        world = centre_s + local[:, 0:1] * b + local[:, 1:2] * t + local[:, 2:3] * n
        base = count + len(seed_v) * len(ev)
        seed_v.append(world)
        seed_polys_t.append(etris[:, ::-1] + base)
        seed_polys_q.append(equads[:, ::-1] + base)
    if seed_v:
        sv = np.concatenate(seed_v)
        verts.append(sv)
        st = np.concatenate(seed_polys_t)
        sq = np.concatenate(seed_polys_q)
        polys += [st, sq]
        mats += [np.ones(len(st), int), np.ones(len(sq), int)]
        colour.append(np.zeros((len(sv), 3)))
        along_v.append(np.repeat(places[:, 0], len(ev)))
        count += len(sv)

    if halved:
        cap_v, cap_q, cap_c, cap_a = _cut_face(f, flat.reshape(rows, cols, 3), along, count, cavity_rows)
        verts.append(cap_v)
        polys.append(cap_q)
        mats.append(np.full(len(cap_q), 2))
        colour.append(cap_c)
        along_v.append(cap_a)
    return (np.concatenate(verts), polys, np.concatenate(mats), np.concatenate(colour),
            np.concatenate(along_v), len(seed_points))


def _cut_face(f, grid, along, base, cavity_rows):
    """The flat face of a halved fruit in the plane y = 0, between its two cut edges, coloured as
    flesh: a deeper rim under the skin, pale flesh, a white core and strands fanning to the seeds."""
    right = grid[:, 0]
    left = grid[:, -1]
    across = 40
    u = np.linspace(-1, 1, across)
    rows = len(right)
    pts = left[:, None, :] + (right - left)[:, None, :] * ((u + 1) / 2)[None, :, None]
    pts[..., 1] = 0
    # The face lies slightly proud of nothing: flat, facing -y.
    S = np.repeat(along[:, None], across, axis=1)
    U = np.repeat(u[None, :], rows, axis=0)
    q = np.abs(U)
    flesh = np.array([0.16, 0.015, 0.045])
    core = np.array([0.36, 0.12, 0.15])
    cortex = np.array([0.10, 0.001, 0.03])
    core_w = 0.22 * np.clip(1 - ((S - 0.35) / 0.55) ** 2, 0, 1) + 0.02
    core_w = core_w * (S > 0.0)
    c_core = np.clip(1 - (q - core_w) / 0.08, 0, 1)[..., None]
    c_rim = np.clip((q - 0.78) / 0.16, 0, 1)[..., None] ** 1.5
    strands = np.sin(2 * np.pi * (S * 5 - 1.8 * q ** 1.6)) ** 24 * np.clip((q - core_w) * 3, 0, 1) * (q < 0.9)
    noise = meshes.fractal_noise(pts / (1.5 * MM), 3, f["noise_seed"] + 5)
    colour = flesh[None, None, :] * (1 + 0.06 * noise[..., None])
    colour = colour + (core - colour) * 0.25 * strands[..., None]
    colour = colour + (core - colour) * c_core
    colour = colour + (cortex - colour) * c_rim
    colour[:cavity_rows - 1] = colour[:cavity_rows - 1] * 0.5 + core * 0.5
    quads = meshes.grid_faces(rows, across) + base
    # Face outward (towards -y): reverse the winding.
    quads = quads[:, ::-1]
    return pts.reshape(-1, 3), quads, colour.reshape(-1, 3), S.ravel()
