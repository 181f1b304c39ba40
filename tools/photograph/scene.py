# The tart scene for Blender: builds every object from fixed seeds, renders it with Cycles on the CPU
# and hands the render to the develop step. Run through tools/photograph/render.
import argparse
import hashlib
import json
import os
import sys
import time

import bpy
import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import develop  # noqa: E402
import fruit  # noqa: E402
import materials  # noqa: E402
import meshes  # noqa: E402
import tart  # noqa: E402

SEED = 19
SIZE = 857
MM = 0.001
ENVIRONMENT = "interior.exr"
EXPOSURE = 0.2
CAMERA = {"target": (0.0, 0.0013, 0.028), "elevation_deg": 42.0, "distance": 0.43, "lens_mm": 70.0,
          "fstop": 10.0, "focus": (0.0, -0.035, 0.05)}
FULL = {"samples": 512, "adaptive_threshold": 0.006, "min_samples": 64}
PREVIEW = {"samples": 48, "adaptive_threshold": 0.03, "min_samples": 16, "scale": 0.34}


def arguments():
    argv = sys.argv[sys.argv.index("--") + 1:] if "--" in sys.argv else []
    p = argparse.ArgumentParser(prog="scene.py")
    p.add_argument("--out", required=True, help="folder for the render's files")
    p.add_argument("--preview", action="store_true", help="a third of the size, few samples")
    p.add_argument("--crop", type=int, nargs=4, metavar=("LEFT", "TOP", "WIDTH", "HEIGHT"),
                   help="render only this rectangle of the full picture, at full settings")
    p.add_argument("--strip", type=int, nargs=2, metavar=("K", "N"),
                   help="render only band K of N bands of rows, and leave the develop step")
    p.add_argument("--assemble", type=int, metavar="N",
                   help="join the N bands rendered into OUT/strip-K and develop them")
    p.add_argument("--seconds", type=float, default=0, help="the bands' wall time, for the record")
    p.add_argument("--samples", type=int, help="override the samples")
    p.add_argument("--threads", type=int, default=4)
    return p.parse_args(argv)


def clear():
    bpy.ops.wm.read_factory_settings(use_empty=True)


def layout(rng):
    """Where each fruit lies on the tart and how: rings of fruit, the halved ones at the far side
    near the top centre, every pose tipped so that none stands on its tip."""
    spots = []
    for k in range(12):
        a = 2 * np.pi * (k + 0.5) / 12 + rng.uniform(-0.09, 0.09)
        spots.append((0.093 + rng.uniform(-0.004, 0.004), a))
    for k in range(7):
        a = 2 * np.pi * k / 7 + 0.35 + rng.uniform(-0.12, 0.12)
        spots.append((0.052 + rng.uniform(-0.004, 0.004), a))
    for k in range(2):
        spots.append((0.010 + rng.uniform(0, 0.004), np.pi * k + rng.uniform(0, 1)))
    xy = np.array([(r * np.cos(a), r * np.sin(a)) for r, a in spots])
    # The three outer places nearest the far side take the halved fruit.
    far = np.argsort(-xy[:, 1] + 10 * (np.hypot(xy[:, 0], xy[:, 1]) < 0.07))[:3]
    kinds = ["standing"] * 3 + ["leaning"] * 8 + ["lying"] * 7
    rng.shuffle(kinds)
    out, it = [], iter(kinds)
    for i in range(len(xy)):
        out.append(("halved" if i in far else next(it), xy[i]))
    return out


def relax(xy, drawn):
    """Pushes apart fruit whose footprints overlap, keeping them on the tart: fruit touch, as they
    do when laid by hand, but do not pass through one another."""
    xy = np.array(xy, dtype=float)
    reach = {"standing": lambda L, W: 0.5 * W, "leaning": lambda L, W: 0.5 * (0.6 * W + 0.4 * L),
             "lying": lambda L, W: 0.46 * L, "halved": lambda L, W: 0.44 * L}
    radius = np.array([reach[f["kind"]](f["length_mm"], f["width_mm"]) * MM for f in drawn])
    for _ in range(80):
        for i in range(len(xy)):
            for j in range(i + 1, len(xy)):
                d = xy[j] - xy[i]
                dist = np.linalg.norm(d)
                want = 0.86 * (radius[i] + radius[j])
                if dist < want:
                    push = 0.5 * (want - dist) * d / max(dist, 1e-9)
                    xy[i] -= push
                    xy[j] += push
        r = np.hypot(xy[:, 0], xy[:, 1])
        xy *= np.minimum(1, 0.097 / np.maximum(r, 1e-9))[:, None]
    return xy


POSES_APART_DEG = 12  # any two fruit are turned at least this much from one another


def pose_apart(a, b):
    return np.degrees(np.arccos(np.clip((np.trace(a.T @ b) - 1) / 2, -1, 1)))


def pose(rng, kind):
    """Rotation taking the fruit's frame (tip at the origin, hulled end along +z) to the world."""
    if kind == "halved":
        face = np.array([rng.uniform(-0.15, 0.15), -rng.uniform(0.25, 0.45), 1.0])
        face /= np.linalg.norm(face)
        a = rng.uniform(0, 2 * np.pi)
        axis = np.array([np.cos(a), np.sin(a), 0.0])
        axis -= face * np.dot(axis, face)
        axis /= np.linalg.norm(axis)
        side = np.cross(-face, axis)
        return np.stack([side, -face, axis], axis=1)
    tilt = {"standing": (8, 25), "leaning": (38, 66), "lying": (76, 94)}[kind]
    flip = meshes.rotation((1, 0, 0), np.pi)
    spin = meshes.rotation((0, 0, 1), rng.uniform(0, 2 * np.pi))
    a = rng.uniform(0, 2 * np.pi)
    tip = meshes.rotation((np.cos(a), np.sin(a), 0), np.radians(rng.uniform(*tilt)))
    return tip @ flip @ spin


def build_fruit(rng, cream_seed):
    skin_seeds = materials.seeds()
    flesh = materials.flesh()
    described, collars = [], []
    spots = layout(rng)
    drawn = []
    for index, ((kind, _), size) in enumerate(zip(spots, fruit.fruit_sizes(rng, len(spots)))):
        drawn.append(fruit.draw_fruit(rng, index, kind, size, drawn))
    for f, xy in zip(drawn, relax([xy for _, xy in spots], drawn)):
        v, polys, mats, colour, along, seed_count = fruit.build_fruit(f, rng)
        kind, index = f["kind"], f["index"]
        for _ in range(200):
            R = pose(rng, kind)
            if all(pose_apart(R, np.array(g["rotation"])) >= POSES_APART_DEG for g in described):
                break
        w = v @ R.T
        sink = {"standing": (3.0, 5.0), "leaning": (4.0, 6.5), "lying": (5.0, 8.0), "halved": (4.0, 6.0)}[kind]
        sink = rng.uniform(*sink) * MM
        ground = tart.cream_height(np.array([xy[0]]), np.array([xy[1]]), cream_seed, [])[0]
        w[:, 0] += xy[0] - np.mean(w[:, 0])
        w[:, 1] += xy[1] - np.mean(w[:, 1])
        w[:, 2] += ground - sink - w[:, 2].min()
        contact = w[np.abs(w[:, 2] - ground) < 0.7 * MM][:, :2]
        if len(contact) > 160:
            contact = contact[:: len(contact) // 160]
        if len(contact):
            collars.append((contact, rng.uniform(1.0, 2.0) * MM))
        meshes.make_object("fruit %d" % index, w, polys,
                                 materials=[materials.skin(f), skin_seeds, flesh],
                                 material_index=mats,
                                 attributes={"along": along, "flesh": colour})
        f["seeds"] = int(seed_count)
        f["position_mm"] = [float(w[:, 0].mean() / MM), float(w[:, 1].mean() / MM), float(w[:, 2].min() / MM)]
        f["rotation"] = R.tolist()
        described.append(f)
    return described, collars


def build_ground(rng, collars, cream_seed):
    v, q = meshes.lathe(tart.plate_profile(), 360)
    meshes.make_object("plate", v, [q], materials=[materials.porcelain()])
    v, q, brown = tart.shell(rng)
    pastry = materials.pastry()
    meshes.make_object("shell", v, [q], materials=[pastry], attributes={"brown": brown})
    v, p = tart.crumbs(rng)
    meshes.make_object("crumbs", v, p, materials=[pastry], attributes={"brown": np.full(len(v), 0.45)})
    v, p = tart.cream(cream_seed, collars)
    meshes.make_object("cream", v, p, materials=[materials.cream()])
    stain = ((0.72, 0.025, 0.14), (0.45, 0.008, 0.07))
    for k, b in enumerate(tart.boards(rng)):
        g = dict(b["grain"], centre_y=0.5 * (b["y0"] + b["y1"]))
        x0, x1 = -0.9, 0.9
        y0, y1 = b["y0"], b["y1"]
        top = b["height"]
        corners = []
        for x in (x0, x1):
            for y in (y0, y1):
                corners.append((x, y, top + b["tilt"] * (y - y0)))
        bottom = [(x, y, -0.03) for x, y, _ in corners]
        verts = np.array(corners + bottom)
        faces = np.array([(0, 2, 3, 1), (4, 5, 7, 6), (0, 1, 5, 4), (2, 6, 7, 3), (0, 4, 6, 2), (1, 3, 7, 5)])
        obj = meshes.make_object("board %d" % k, verts, [faces], materials=[materials.wood(g, stain)], smooth=False)
        bevel = obj.modifiers.new("edges", "BEVEL")
        bevel.width = 1.2 * MM
        bevel.segments = 3


def look_at(obj, target):
    from mathutils import Vector
    direction = Vector(target) - obj.location
    obj.rotation_euler = direction.to_track_quat("-Z", "Y").to_euler()


def build_camera_and_light():
    scene = bpy.context.scene
    el = np.radians(CAMERA["elevation_deg"])
    t = np.array(CAMERA["target"])
    pos = t + CAMERA["distance"] * np.array([0, -np.cos(el), np.sin(el)])
    data = bpy.data.cameras.new("camera")
    data.lens = CAMERA["lens_mm"]
    data.sensor_width = 36
    data.dof.use_dof = True
    data.dof.aperture_fstop = CAMERA["fstop"]
    data.dof.aperture_blades = 7
    data.dof.aperture_rotation = 0.3
    data.dof.focus_distance = float(np.linalg.norm(np.array(CAMERA["focus"]) - pos))
    cam = bpy.data.objects.new("camera", data)
    scene.collection.objects.link(cam)
    cam.location = pos.tolist()
    look_at(cam, t.tolist())
    scene.camera = cam

    world = bpy.data.worlds.new("room")
    scene.world = world
    world.use_nodes = True
    nt = world.node_tree
    nt.nodes.clear()
    out = nt.nodes.new("ShaderNodeOutputWorld")
    bg = nt.nodes.new("ShaderNodeBackground")
    env = nt.nodes.new("ShaderNodeTexEnvironment")
    mapping = nt.nodes.new("ShaderNodeMapping")
    coord = nt.nodes.new("ShaderNodeTexCoord")
    env.image = bpy.data.images.load(environment_path())
    mapping.inputs["Rotation"].default_value = (0, 0, np.radians(200))
    bg.inputs["Strength"].default_value = 0.3
    nt.links.new(coord.outputs["Generated"], mapping.inputs["Vector"])
    nt.links.new(mapping.outputs[0], env.inputs["Vector"])
    # The room's walls and the pink table warm the light a little.
    tint = nt.nodes.new("ShaderNodeMixRGB")
    tint.blend_type = "MULTIPLY"
    tint.inputs["Fac"].default_value = 1.0
    tint.inputs["Color2"].default_value = (1.0, 0.83, 0.89, 1.0)
    nt.links.new(env.outputs["Color"], tint.inputs["Color1"])
    nt.links.new(tint.outputs[0], bg.inputs["Color"])
    nt.links.new(bg.outputs[0], out.inputs["Surface"])

    # A window to the upper left behind the tart: a large soft source.
    light = bpy.data.lights.new("window", "AREA")
    light.shape = "RECTANGLE"
    light.size, light.size_y = 0.55, 0.4
    light.energy = 240
    light.color = (1.0, 0.83, 0.86)
    obj = bpy.data.objects.new("window", light)
    scene.collection.objects.link(obj)
    obj.location = (-0.8, 0.2, 0.6)
    look_at(obj, (0.0, 0.0, 0.03))


def environment_path():
    for base in bpy.utils.resource_path("SYSTEM"), "/usr/share/blender":
        p = os.path.join(base, "datafiles", "studiolights", "world", ENVIRONMENT)
        if os.path.exists(p):
            return p
    raise SystemExit("no %s among Blender's studio lights" % ENVIRONMENT)


def render_settings(args, settings, out):
    scene = bpy.context.scene
    scene.render.engine = "CYCLES"
    c = scene.cycles
    c.device = "CPU"
    c.samples = settings["samples"]
    c.use_adaptive_sampling = True
    c.adaptive_threshold = settings["adaptive_threshold"]
    c.adaptive_min_samples = settings["min_samples"]
    c.use_denoising = False
    c.seed = SEED
    c.use_animated_seed = False
    c.max_bounces, c.diffuse_bounces, c.glossy_bounces = 12, 4, 4
    c.transmission_bounces, c.transparent_max_bounces, c.volume_bounces = 8, 8, 0
    c.caustics_reflective = c.caustics_refractive = False
    c.sample_clamp_indirect = 6.0
    c.blur_glossy = 0.5
    scene.render.threads_mode = "FIXED"
    scene.render.threads = args.threads
    scale = settings.get("scale", 1.0)
    scene.render.resolution_x = scene.render.resolution_y = SIZE
    scene.render.resolution_percentage = int(round(100 * scale))
    if args.strip:
        k, n = args.strip
        top, bottom = band(k, n)
        border(scene, 0, top, SIZE, bottom - top)
    elif args.crop:
        border(scene, *args.crop)
    scene.view_settings.view_transform = "Filmic"
    scene.view_settings.look = "Medium High Contrast"
    scene.view_settings.exposure = EXPOSURE
    scene.render.image_settings.file_format = "PNG"
    scene.render.image_settings.color_depth = "16"
    scene.render.image_settings.color_mode = "RGB"
    scene.render.filepath = os.path.join(out, "beauty.png")
    layer = scene.view_layers[0]
    aov = layer.aovs.add()
    aov.name, aov.type = "fruit", "VALUE"
    scene.use_nodes = True
    tree = scene.node_tree
    tree.nodes.clear()
    rl = tree.nodes.new("CompositorNodeRLayers")
    comp = tree.nodes.new("CompositorNodeComposite")
    tree.links.new(rl.outputs["Image"], comp.inputs["Image"])
    fo = tree.nodes.new("CompositorNodeOutputFile")
    fo.base_path = out
    fo.format.file_format = "OPEN_EXR"
    fo.format.color_depth = "32"
    fo.format.exr_codec = "ZIP"
    fo.file_slots.clear()
    fo.file_slots.new("fruit")
    tree.links.new(rl.outputs["fruit"], fo.inputs["fruit"])


def band(k, n):
    """Rows [top, bottom) of band k of n, counted from the top."""
    return k * SIZE // n, (k + 1) * SIZE // n


def border(scene, left, top, width, height):
    # A quarter pixel inside each edge, so that rounding either way gives the same pixels.
    scene.render.use_border = True
    scene.render.use_crop_to_border = True
    scene.render.border_min_x = (left + 0.25) / SIZE
    scene.render.border_max_x = (left + width + 0.25) / SIZE
    scene.render.border_min_y = (SIZE - top - height + 0.25) / SIZE
    scene.render.border_max_y = (SIZE - top + 0.25) / SIZE


def record(args, settings, seconds):
    with open(os.path.join(args.out, "picture.bmp"), "rb") as fh:
        digest = hashlib.sha256(fh.read()).hexdigest()
    threads = {"threads": args.threads} if not args.assemble else {"bands": args.assemble, "processes": args.threads,
                                                                   "threads_per_process": 1}
    result = {
        "picture": "assets/stimuli/Image100.bmp",
        "sha256": digest,
        "blender": bpy.app.version_string,
        "numpy": np.__version__,
        "engine": "Cycles, CPU",
        "settings": dict(settings, seed=SEED, environment=ENVIRONMENT, exposure=EXPOSURE,
                         view="Filmic, Medium High Contrast", camera=CAMERA, size=SIZE, crop=args.crop,
                         **threads),
        "render_seconds": round(seconds),
    }
    with open(os.path.join(args.out, "render.json"), "w") as fh:
        json.dump(result, fh, indent=1)
        fh.write("\n")


def assemble(args, settings):
    """The bands, each rendered by one single-threaded Blender: Cycles on several threads lets a few
    pixels differ from run to run, one thread a band does not."""
    n = args.assemble
    beauty, mask = [], []
    for k in range(n):
        top, bottom = band(k, n)
        part = os.path.join(args.out, "strip-%d" % k)
        b = develop.load(os.path.join(part, "beauty.png"), 3)
        m = develop.load(os.path.join(part, "fruit0001.exr"), 1)[..., 0]
        if b.shape[:2] != (bottom - top, SIZE) or m.shape != (bottom - top, SIZE):
            raise SystemExit("band %d is %s, not %d rows of %d" % (k, b.shape, bottom - top, SIZE))
        beauty.append(b)
        mask.append(m)
    # Each band built the scene afresh; joined, they must all show the same one.
    scenes = set()
    for k in range(n):
        with open(os.path.join(args.out, "strip-%d" % k, "scene.json")) as fh:
            scenes.add(fh.read())
    if len(scenes) != 1:
        raise SystemExit("the bands built %d different scenes" % len(scenes))
    develop.develop_arrays(args.out, np.concatenate(beauty), np.concatenate(mask), False)
    scene = scenes.pop()
    with open(os.path.join(args.out, "scene.json"), "w") as fh:
        fh.write(scene)
    record(args, settings, args.seconds)


def main():
    args = arguments()
    os.makedirs(args.out, exist_ok=True)
    settings = dict(PREVIEW if args.preview else FULL)
    if args.samples:
        settings["samples"] = args.samples
    if args.assemble:
        assemble(args, settings)
        return
    clear()
    built = time.time()
    rng = np.random.default_rng(SEED)
    cream_seed = int(rng.integers(0, 10000))
    described, collars = build_fruit(rng, cream_seed)
    print("fruit built in %.0f s" % (time.time() - built))
    build_ground(rng, collars, cream_seed)
    build_camera_and_light()
    print("scene built in %.0f s" % (time.time() - built))
    render_settings(args, settings, args.out)
    with open(os.path.join(args.out, "scene.json"), "w") as fh:
        json.dump({"seed": SEED, "strawberries": described}, fh, indent=1)
    started = time.time()
    bpy.ops.render.render(write_still=True)
    seconds = time.time() - started
    print("rendered in %.0f s" % seconds)
    if args.strip:
        return
    develop.develop_files(args.out, args.preview or bool(args.crop))
    record(args, settings, seconds)

main()
