# The surfaces: shader node trees for skin, seeds, flesh, cream, pastry, porcelain and stained wood.
import bpy


class Nodes:
    """Builds one material's node tree; inputs given as numbers are set, as sockets are linked."""

    def __init__(self, name):
        self.material = bpy.data.materials.new(name)
        self.material.use_nodes = True
        self.tree = self.material.node_tree
        self.tree.nodes.clear()
        self.output = self.tree.nodes.new("ShaderNodeOutputMaterial")

    def node(self, kind, inputs=None, **props):
        n = self.tree.nodes.new(kind)
        for key, value in props.items():
            setattr(n, key, value)
        for key, value in (inputs or {}).items():
            self.connect(value, n.inputs[key])
        return n

    def connect(self, value, socket):
        if isinstance(value, bpy.types.NodeSocket):
            self.tree.links.new(value, socket)
        else:
            socket.default_value = value

    def math(self, op, a, b=0.0, clamp=False):
        return self.node("ShaderNodeMath", {0: a, 1: b}, operation=op, use_clamp=clamp).outputs[0]

    def vmath(self, op, a, b=(0, 0, 0)):
        n = self.node("ShaderNodeVectorMath", {0: a, 1: b}, operation=op)
        return n.outputs["Value" if op in ("LENGTH", "DOT_PRODUCT", "DISTANCE") else "Vector"]

    def mix(self, fac, a, b):
        return self.node("ShaderNodeMixRGB", {"Fac": fac, "Color1": a, "Color2": b}, blend_type="MIX").outputs[0]

    def coords(self, kind="Object"):
        return self.node("ShaderNodeTexCoord").outputs[kind]

    def noise(self, vector, scale, detail=4.0, roughness=0.5, distortion=0.0):
        n = self.node("ShaderNodeTexNoise", {"Vector": vector, "Scale": scale, "Detail": detail,
                                             "Roughness": roughness, "Distortion": distortion})
        return n.outputs["Fac"]

    def attribute(self, name, output="Fac"):
        return self.node("ShaderNodeAttribute", attribute_name=name).outputs[output]

    def bump(self, height, strength, distance=0.001, normal=None):
        inputs = {"Strength": strength, "Distance": distance, "Height": height}
        if normal is not None:
            inputs["Normal"] = normal
        return self.node("ShaderNodeBump", inputs).outputs["Normal"]

    def principled(self, **inputs):
        names = {"base": "Base Color", "subsurface": "Subsurface", "ss_radius": "Subsurface Radius",
                 "ss_colour": "Subsurface Color", "specular": "Specular", "roughness": "Roughness",
                 "coat": "Clearcoat", "coat_roughness": "Clearcoat Roughness", "sheen": "Sheen",
                 "normal": "Normal", "coat_normal": "Clearcoat Normal", "sheen_tint": "Sheen Tint"}
        p = self.node("ShaderNodeBsdfPrincipled", {names[k]: v for k, v in inputs.items()},
                      subsurface_method="RANDOM_WALK")
        self.connect(p.outputs[0], self.output.inputs["Surface"])
        return p

    def aov(self, name, value):
        self.node("ShaderNodeOutputAOV", {"Value": value}, name=name)


def rgba(c):
    return (c[0], c[1], c[2], 1.0)


def skin(f):
    """A fruit's skin: deep red-purple, paler and redder towards the hulled end the less ripe it is,
    in patches; light passes into it; a thin wet film over a soft surface."""
    n = Nodes("skin %d" % f["index"])
    h = f["hue"]
    deep = (0.33 * (1 - 0.06 * h), 0.003, 0.33 * (1 + 0.07 * h))
    pale = (0.62, 0.04, 0.52 * (1 + 0.06 * h))
    along = n.attribute("along")
    shoulder = n.math("POWER", n.math("SUBTRACT", 1.0, along, clamp=True), 3.0)
    patches = n.noise(n.vmath("ADD", n.coords(), (f["noise_seed"] * 0.37, 0, 0)), 90.0, 3.0)
    amount = n.math("MULTIPLY", shoulder, 1.6 * (1.05 - f["ripeness"]))
    amount = n.math("ADD", amount, n.math("MULTIPLY", n.math("SUBTRACT", patches, 0.5), 0.5), clamp=True)
    base = n.mix(amount, rgba(deep), rgba(pale))
    fine = n.noise(n.coords(), 2600.0, 2.0)
    normal = n.bump(fine, 0.06)
    n.principled(base=base, subsurface=0.22, ss_radius=(0.0016, 0.0003, 0.0009), ss_colour=base,
                 specular=0.4, roughness=0.42, coat=0.16, coat_roughness=0.18, normal=normal,
                 coat_normal=n.bump(fine, 0.015), sheen=0.2)
    n.aov("fruit", 1.0)
    return n.material


def seeds():
    n = Nodes("seed")
    tint = n.noise(n.coords(), 400.0, 1.0)
    base = n.mix(n.math("MULTIPLY", tint, 1.2, clamp=True), rgba((0.22, 0.05, 0.025)), rgba((0.38, 0.20, 0.04)))
    n.principled(base=base, specular=0.6, roughness=0.22, coat=0.5, coat_roughness=0.05)
    return n.material


def flesh():
    """The cut face: its colours come with the mesh; wet, and light goes well into it."""
    n = Nodes("flesh")
    colour = n.attribute("flesh", "Color")
    grain = n.noise(n.coords(), 1800.0, 2.0)
    n.principled(base=colour, subsurface=0.15, ss_radius=(0.003, 0.0012, 0.0016), ss_colour=colour,
                 specular=0.35, roughness=0.3, coat=0.12, coat_roughness=0.1, normal=n.bump(grain, 0.12))
    return n.material


def cream():
    n = Nodes("cream")
    grain = n.noise(n.coords(), 900.0, 5.0, 0.6)
    n.principled(base=rgba((0.90, 0.88, 0.83)), subsurface=1.0, ss_radius=(0.0016, 0.0013, 0.0010),
                 ss_colour=rgba((0.92, 0.89, 0.82)), specular=0.35, roughness=0.38, sheen=0.3,
                 normal=n.bump(grain, 0.12))
    return n.material


def pastry():
    n = Nodes("pastry")
    brown = n.attribute("brown")
    speck = n.noise(n.coords(), 700.0, 6.0, 0.7)
    amount = n.math("ADD", brown, n.math("MULTIPLY", n.math("SUBTRACT", speck, 0.5), 0.6), clamp=True)
    base = n.mix(amount, rgba((0.76, 0.52, 0.46)), rgba((0.58, 0.31, 0.15)))
    pits = n.noise(n.coords(), 2200.0, 3.0, 0.6)
    normal = n.bump(n.math("ADD", pits, n.math("MULTIPLY", speck, 0.5)), 0.35)
    n.principled(base=base, subsurface=0.08, ss_radius=(0.001, 0.0006, 0.0004), ss_colour=base,
                 specular=0.3, roughness=0.78, normal=normal)
    return n.material


def porcelain():
    n = Nodes("porcelain")
    n.principled(base=rgba((0.80, 0.80, 0.78)), specular=0.5, roughness=0.07, coat=0.6, coat_roughness=0.03)
    return n.material


def wood(g, stain):
    """A stained board: rings of a log cut along its length (arcs where the cut crosses them),
    streaks of pores, a knot on some boards; stain soaks deeper into the late wood."""
    n = Nodes("board")
    xyz = n.node("ShaderNodeSeparateXYZ", {0: n.coords()})
    x, y, z = xyz.outputs[0], xyz.outputs[1], xyz.outputs[2]
    dy = n.math("SUBTRACT", n.math("SUBTRACT", y, g["centre_y"] + g["pith_y"]), n.math("MULTIPLY", x, g["slope_y"]))
    dz = n.math("SUBTRACT", n.math("SUBTRACT", z, g["pith_z"]), n.math("MULTIPLY", x, g["slope_z"]))
    d = n.math("SQRT", n.math("ADD", n.math("MULTIPLY", dy, dy), n.math("MULTIPLY", dz, dz)))
    stretched = n.node("ShaderNodeCombineXYZ", {0: n.math("MULTIPLY", x, 0.25), 1: y, 2: z}).outputs[0]
    warp = n.noise(n.vmath("ADD", stretched, (g["offset"], 0, 0)), g["warp_scale"], 3.0)
    if g["knot"]:
        kx = n.math("SUBTRACT", x, g["knot_x"])
        ky = n.math("SUBTRACT", y, g["centre_y"])
        knot = n.math("SQRT", n.math("ADD", n.math("MULTIPLY", kx, kx), n.math("MULTIPLY", ky, ky)))
        swirl = n.math("DIVIDE", 0.0009, n.math("ADD", knot, 0.006))
        d = n.math("ADD", d, swirl)
    d = n.math("ADD", d, n.math("MULTIPLY", n.math("SUBTRACT", warp, 0.5), g["warp"] * 0.006))
    rings = n.math("FRACT", n.math("MULTIPLY", d, g["rings_per_m"]))
    late = n.math("POWER", rings, 5.0)
    pores_coord = n.node("ShaderNodeCombineXYZ", {0: n.math("MULTIPLY", x, 3.0), 1: n.math("MULTIPLY", y, 90.0),
                                                  2: n.math("MULTIPLY", z, 90.0)}).outputs[0]
    pores = n.noise(n.vmath("ADD", pores_coord, (g["offset"], 3.0, 0)), 25.0, 4.0, 0.6)
    amount = n.math("MULTIPLY", late, 1.3 * g["contrast"])
    amount = n.math("ADD", amount, n.math("MULTIPLY", n.math("SUBTRACT", pores, 0.45), 1.1))
    amount = n.math("ADD", amount, 0.25 + g["shade"], clamp=True)
    light, dark = stain
    base = n.mix(amount, rgba(light), rgba(dark))
    normal = n.bump(n.math("ADD", late, n.math("MULTIPLY", pores, 0.6)), 0.12)
    rough = n.math("ADD", 0.42, n.math("MULTIPLY", late, 0.15))
    n.principled(base=base, specular=0.4, roughness=rough, normal=normal)
    return n.material
