# Numpy helpers for the scene: seeded value noise, rotations and building Blender meshes from arrays.
import numpy as np


def _hash(ix, iy, iz, seed):
    # Integer hash of lattice points: the same numbers on every machine, unlike a library's tables.
    h = (ix.astype(np.int64) * 73856093) ^ (iy.astype(np.int64) * 19349663) ^ (iz.astype(np.int64) * 83492791)
    h = (h + seed * 2654435761) & 0xFFFFFFFF
    h = (h ^ (h >> 13)) * 1274126177 & 0xFFFFFFFF
    h = h ^ (h >> 16)
    return (h & 0xFFFFFF).astype(np.float64) / float(0xFFFFFF)


def value_noise(p, seed=0):
    """Smooth noise in [-1, 1] at the points p (..., 3)."""
    p = np.asarray(p, dtype=np.float64)
    f = np.floor(p)
    t = p - f
    t = t * t * t * (t * (t * 6 - 15) + 10)
    i = f.astype(np.int64)
    out = np.zeros(p.shape[:-1])
    for dx in (0, 1):
        wx = t[..., 0] if dx else 1 - t[..., 0]
        for dy in (0, 1):
            wy = t[..., 1] if dy else 1 - t[..., 1]
            for dz in (0, 1):
                wz = t[..., 2] if dz else 1 - t[..., 2]
                out += wx * wy * wz * _hash(i[..., 0] + dx, i[..., 1] + dy, i[..., 2] + dz, seed)
    return out * 2 - 1


def fractal_noise(p, octaves=4, seed=0, gain=0.5):
    total, amplitude, norm = 0.0, 1.0, 0.0
    p = np.asarray(p, dtype=np.float64)
    for o in range(octaves):
        total = total + amplitude * value_noise(p * (2.0 ** o), seed + 101 * o)
        norm += amplitude
        amplitude *= gain
    return total / norm


def rotation(axis, angle):
    axis = np.asarray(axis, dtype=np.float64)
    axis = axis / np.linalg.norm(axis)
    x, y, z = axis
    c, s = np.cos(angle), np.sin(angle)
    C = 1 - c
    return np.array([[c + x * x * C, x * y * C - z * s, x * z * C + y * s],
                     [y * x * C + z * s, c + y * y * C, y * z * C - x * s],
                     [z * x * C - y * s, z * y * C + x * s, c + z * z * C]])


def grid_faces(rows, cols, wrap=False):
    """Quads of a rows x cols vertex grid, row-major; wrap joins the last column to the first."""
    r = np.arange(rows - 1)[:, None]
    c = np.arange(cols if wrap else cols - 1)[None, :]
    c1 = (c + 1) % cols
    a = r * cols + c
    b = r * cols + c1
    return np.stack([a, b, b + cols, a + cols], axis=-1).reshape(-1, 4)


def grid_normals(v, wrap=True):
    """Normals of a rows x cols x 3 grid of points by central differences."""
    du = np.roll(v, -1, axis=1) - np.roll(v, 1, axis=1) if wrap else np.gradient(v, axis=1)
    dv = np.gradient(v, axis=0)
    n = np.cross(dv, du)
    length = np.linalg.norm(n, axis=-1, keepdims=True)
    return n / np.maximum(length, 1e-12)


def make_object(name, verts, polys, materials=(), material_index=None, smooth=True, attributes=None,
                collection=None):
    """A mesh object from vertices (N, 3) and polygons (a list of index arrays, each (M, k))."""
    import bpy
    mesh = bpy.data.meshes.new(name)
    verts = np.asarray(verts, dtype=np.float64).reshape(-1, 3)
    mesh.vertices.add(len(verts))
    mesh.vertices.foreach_set("co", verts.astype(np.float32).ravel())
    loops = np.concatenate([np.asarray(p, dtype=np.int64).ravel() for p in polys]) if polys else np.zeros(0, np.int64)
    sizes = np.concatenate([np.full(len(p), np.asarray(p).shape[1], dtype=np.int64) for p in polys])
    starts = np.concatenate([[0], np.cumsum(sizes)[:-1]])
    mesh.loops.add(len(loops))
    mesh.loops.foreach_set("vertex_index", loops.astype(np.int32))
    mesh.polygons.add(len(sizes))
    mesh.polygons.foreach_set("loop_start", starts.astype(np.int32))
    mesh.polygons.foreach_set("loop_total", sizes.astype(np.int32))
    mesh.polygons.foreach_set("use_smooth", np.full(len(sizes), smooth, dtype=bool))
    if material_index is not None:
        mesh.polygons.foreach_set("material_index", np.asarray(material_index, dtype=np.int32))
    for m in materials:
        mesh.materials.append(m)
    for attr_name, values in (attributes or {}).items():
        values = np.asarray(values, dtype=np.float32)
        if values.ndim == 1:
            a = mesh.attributes.new(attr_name, 'FLOAT', 'POINT')
            a.data.foreach_set("value", values)
        else:
            a = mesh.attributes.new(attr_name, 'FLOAT_COLOR', 'POINT')
            rgba = np.ones((len(values), 4), dtype=np.float32)
            rgba[:, :values.shape[1]] = values
            a.data.foreach_set("color", rgba.ravel())
    mesh.update()
    mesh.validate()
    obj = bpy.data.objects.new(name, mesh)
    (collection or bpy.context.scene.collection).objects.link(obj)
    return obj


def lathe(profile, segments, radial=None):
    """Vertices and quads of a surface of revolution about z; profile is (K, 2) of (r, z).
    radial(theta, k) may return a factor or offset per ring point to flute or warp it."""
    profile = np.asarray(profile, dtype=np.float64)
    theta = np.linspace(0, 2 * np.pi, segments, endpoint=False)
    r = profile[:, 0][:, None] * np.ones_like(theta)[None, :]
    z = profile[:, 1][:, None] * np.ones_like(theta)[None, :]
    if radial is not None:
        r = radial(theta[None, :], np.arange(len(profile))[:, None], r)
    v = np.stack([r * np.cos(theta)[None, :], r * np.sin(theta)[None, :], z], axis=-1)
    return v.reshape(-1, 3), grid_faces(len(profile), segments, wrap=True)
