#!/usr/bin/env python3
"""Writes the skin screens' layouts (our template and scene JSON) on a 1920x1080 canvas:
  data/Resources/Prefabs/Barracks/SkinViewer.json    the hero detail screen's skin panel
  data/Scenes/SkinShowcase.json                      the reveal of a new skin
  data/Scenes/MerchantSkinshop.json                  the skin shop
  data/Resources/Animations/UI/SkinShowcase.json     the reveal's animator
Run from the repository root: python3 tools/skinart/layouts.py
"""
import json

GOLD = "#F3C867FF"
LIGHT = "#E8E2D0FF"
DARK_TEXT = "#3B2A14FF"


def rect(amin, amax, pivot, pos, size):
    return {"type": "RectTransform", "properties": {"anchorMin": amin, "anchorMax": amax, "pivot": pivot,
                                                    "anchoredPosition": pos, "sizeDelta": size}}


def stretch():
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])


def top_left(x, y, w, h):
    return rect([0, 1], [0, 1], [0, 1], [x, -y], [w, h])


def node(name, transform, components=(), children=(), active=None):
    n = {"name": name, "layer": 5, "components": [transform] + list(components)}
    if children:
        n["children"] = list(children)
    if active is not None:
        n["active"] = active
    return n


def image(sprite=None, color="#FFFFFFFF", raycast=False, sliced=True):
    p = {"raycastTarget": raycast, "color": color}
    if sprite:
        p["sprite"] = sprite
        if sliced:
            p["type"] = 1
    return {"type": "Image", "properties": p}


def text(size, color=LIGHT, align=4, bold=False, value="", overflow_v=False):
    p = {"text": value, "richText": True, "raycastTarget": False, "fontSize": size, "alignment": align,
         "color": color}
    if bold:
        p["fontStyle"] = 1
    if overflow_v:
        p["verticalOverflow"] = 1
    return {"type": "Text", "properties": p}


def button():
    return {"type": "Button", "properties": {"interactable": True}}


def label(size=26, color=DARK_TEXT, align=4, bold=True):
    return node("Label", stretch(), [text(size, color, align, bold)])


def push_button(name, transform, sprite="UI/Common/ButtonBase", size=26):
    return node(name, transform, [image(sprite, raycast=True), button()], [label(size)])


RIG_LAYER = 11


def model_stage(root_path, view_transform, width, height):
    """A raw image showing what a portrait camera films of a rig on its own layer."""
    camera = {"name": "PortraitCamera", "layer": RIG_LAYER, "transform": {"position": [0, 1.0, -5.2]},
              "components": [{"type": "Camera", "properties": {
                  "fieldOfView": 30, "nearClipPlane": 0.3, "farClipPlane": 20, "clearFlags": 2,
                  "backgroundColor": "#00000000", "cullingMask": 1 << RIG_LAYER, "depth": -2}}],
              "children": [{"name": "Light", "layer": RIG_LAYER, "transform": {"rotation": [35, -30, 0]},
                            "components": [{"type": "Light", "properties": {"intensity": 1.1,
                                                                            "cullingMask": 1 << RIG_LAYER}}]}]}
    rig = {"name": "PortraitRig", "layer": RIG_LAYER, "transform": {"position": [0, 0, 0]},
           "children": [{"name": "Pedestal", "layer": RIG_LAYER, "transform": {"rotation": [0, 180, 0]}}]}
    view = node("View", view_transform,
                [{"type": "RawImage", "properties": {"raycastTarget": False, "color": "#FFFFFFFF"}},
                 {"type": "UIRenderTextureView", "properties": {"camera": root_path + "/PortraitCamera",
                                                                "width": width, "height": height}}])
    return [view, camera, rig]


# ---- Skin viewer ---------------------------------------------------------------------------

def skin_slot():
    return node("Template", rect([0, 1], [0, 1], [0, 1], [0, 0], [210, 300]),
                [image("UI/Common/PanelBack", raycast=True), button()], [
        node("Portrait", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-16, -16]),
             [{"type": "RawImage", "properties": {"raycastTarget": False, "color": "#FFFFFFFF"}}]),
        node("PlaceHolder", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [96, 96]),
             [image("UI/Pawn/Empty", sliced=False)]),
        node("Locked", rect([0, 0], [1, 0], [0.5, 0], [0, 64], [0, 44]), [image(color="#000000A0")], [
            node("Icon", rect([0, 0.5], [0, 0.5], [0, 0.5], [10, 0], [30, 30]), [image("UI/Common/Lock", sliced=False)]),
            node("Label", rect([0, 0], [1, 1], [0.5, 0.5], [20, 0], [-40, 0]), [text(22, LIGHT, 4, True)])]),
        node("NamePlate", rect([0, 0], [1, 0], [0.5, 0], [0, 8], [-16, 52]), [image("UI/Pawn/NameBg")], [
            node("Label", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-12, 0]), [text(20, LIGHT, 4, True)])]),
        node("Status", rect([0, 1], [1, 1], [0.5, 1], [0, -10], [-20, 40]), [image(color="#0F1626C8")], [
            node("Glow", stretch(), [image("UI/Common/Highlight", color="#F3C86780")]),
            node("Label", stretch(), [text(22, GOLD, 4, True)])]),
        node("QualityPlate", rect([1, 1], [1, 1], [1, 1], [-10, -56], [110, 36]), [image(color="#3B2A14E0")], [
            node("Label", stretch(), [text(20, GOLD, 4, True)])]),
        node("Highlighted", rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [8, 8]),
             [image("UI/Common/Highlight", color="#F3C867FF")]),
    ], active=False)


def skin_viewer():
    window = node("Window", stretch(), [{"type": "CanvasGroup"}], [
        node("GuideBanner", top_left(40, 30, 560, 80), [image("UI/Common/PanelBack")], [
            node("Label", rect([0, 0], [1, 1], [0.5, 0.5], [40, 0], [-80, 0]), [text(36, GOLD, 3, True)]),
            push_button("ButtonGuide", rect([1, 0.5], [1, 0.5], [1, 0.5], [-14, 0], [56, 56]), "UI/Common/Button")]),
        node("ModelSection", top_left(40, 130, 760, 800), [image("UI/Common/Backdrop", color="#FFFFFF60")], [
            node("Floor", rect([0.5, 0], [0.5, 0], [0.5, 0.5], [0, 90], [520, 120]),
                 [image("UI/Common/Knot", color="#F3C86760", sliced=False)])] +
             model_stage("Window/ModelSection", stretch(), 480, 505)),
        node("Content", top_left(840, 130, 1040, 800), [], [
            node("DescSection", top_left(0, 0, 1040, 250), [image("UI/Common/PanelBack")], [
                node("Title", top_left(30, 20, 980, 64), [text(40, GOLD, 3, True)]),
                node("Detail", top_left(30, 96, 980, 140), [text(28, LIGHT, 0)])]),
            node("BottomSection", top_left(0, 270, 1040, 530), [], [
                node("Attributes", top_left(0, 0, 1040, 110),
                     [{"type": "VerticalLayoutGroup", "properties": {"spacing": 6, "childAlignment": 0}}], [
                    node("Template", top_left(0, 0, 1040, 44), [], [
                        node("Label", top_left(30, 0, 980, 44), [text(28, "#9FE07AFF", 3)])], active=False)]),
                node("Scroll", top_left(0, 120, 1040, 320),
                     [image(color="#00000040", raycast=True),
                      {"type": "ScrollRect", "properties": {"content": "Window/Content/BottomSection/Scroll/Viewport/Layout",
                                                            "vertical": False}}], [
                    node("Viewport", stretch(), [{"type": "RectMask2D"}], [
                        node("Layout", top_left(10, 10, 1460, 300),
                             [{"type": "HorizontalLayoutGroup", "properties": {"spacing": 46, "childAlignment": 0}}],
                             [skin_slot()])])])])]),
        node("ButtonLayout", rect([1, 0], [1, 0], [1, 0], [-40, 40], [1300, 80]),
             [{"type": "HorizontalLayoutGroup", "properties": {"spacing": 24, "childAlignment": 5}}], [
            push_button("ButtonShop", top_left(0, 0, 230, 76)),
            push_button("ButtonLoad", top_left(0, 0, 230, 76)),
            push_button("ButtonMerge", top_left(0, 0, 230, 76)),
            push_button("ButtonReinforce", top_left(0, 0, 230, 76)),
            push_button("ButtonClose", top_left(0, 0, 230, 76))]),
    ])
    return {
        "name": "SkinViewer", "layer": 5,
        "components": [stretch(), {"type": "CanvasGroup"},
                       {"type": "Animator", "properties": {"controller": "Animations/UI/DialogTransition",
                                                           "unscaledTime": True}},
                       {"type": "UIModuleSkinViewer"}],
        "children": [node("Background", stretch(), [image(color="#0B101CFF", raycast=True)]), window],
    }


# ---- Skin showcase -------------------------------------------------------------------------

def showcase_animator():
    def fade(path, t0, t1, a0, a1):
        keys = [[t0, a0]] if t1 <= t0 else [[t0, a0], [t1, a1]]
        return {"path": path, "component": "CanvasGroup", "property": "alpha", "keys": keys}
    return {
        "parameters": [{"name": "TransitionIn", "type": "trigger"}, {"name": "TransitionInBrief", "type": "trigger"},
                       {"name": "TransitionOut", "type": "trigger"}],
        "clips": [
            {"name": "Hidden", "length": 0, "loop": True, "curves": [fade("FrontCanvas", 0, 0, 0, 0)]},
            {"name": "TransitionIn", "length": 2.0, "curves": [fade("FrontCanvas", 0, 0.8, 0, 1)],
             "events": [{"time": 1.0, "function": "ShouldRevealRarity"},
                        {"time": 1.6, "function": "ShouldPlayVoiceOver"}]},
            {"name": "TransitionInBrief", "length": 0.6, "curves": [fade("FrontCanvas", 0, 0.3, 0, 1)],
             "events": [{"time": 0.3, "function": "ShouldRevealRarity"},
                        {"time": 0.5, "function": "ShouldPlayVoiceOver"}]},
            {"name": "Shown", "length": 0, "loop": True, "curves": [fade("FrontCanvas", 0, 0, 1, 1)]},
            {"name": "TransitionOut", "length": 0.3, "curves": [fade("FrontCanvas", 0, 0.3, 1, 0)]},
        ],
        "layers": [{"name": "Base", "defaultState": "Hidden", "states": [
            {"name": "Hidden", "clip": "Hidden"},
            {"name": "TransitionIn", "clip": "TransitionIn", "transitions": [{"to": "Shown", "exitTime": 1}]},
            {"name": "TransitionInBrief", "clip": "TransitionInBrief",
             "transitions": [{"to": "Shown", "exitTime": 1}]},
            {"name": "Shown", "clip": "Shown"},
            {"name": "TransitionOut", "clip": "TransitionOut", "transitions": [{"to": "Hidden", "exitTime": 1}]}],
            "anyState": [{"to": "TransitionIn", "conditions": [{"parameter": "TransitionIn"}]},
                         {"to": "TransitionInBrief", "conditions": [{"parameter": "TransitionInBrief"}]},
                         {"to": "TransitionOut", "conditions": [{"parameter": "TransitionOut"}]}]}],
    }


def skin_showcase():
    raw = {"type": "RawImage", "properties": {"raycastTarget": False, "color": "#FFFFFFFF"}}
    shade_raw = {"type": "RawImage", "properties": {"raycastTarget": False, "color": "#00000090"}}
    root = {
        "name": "SkinShowcase", "layer": 5,
        "components": [stretch(), {"type": "CanvasGroup"},
                       {"type": "Animator", "properties": {"controller": "Animations/UI/SkinShowcase",
                                                           "unscaledTime": True}},
                       {"type": "UISystemSkinShowcase", "properties": {"usage": 1}}],
        "children": [
            node("Shade", stretch(), [image(color="#080C16FF", raycast=True), button()]),
            *model_stage("SkinShowcase", top_left(1400, 300, 460, 700), 460, 700)[1:],
            node("ModelStage", top_left(1400, 300, 460, 700), [],
                 model_stage("SkinShowcase", stretch(), 460, 700)[:1]),
            node("FrontCanvas", stretch(), [{"type": "CanvasGroup"}], [
                node("PortraitShade", rect([0, 0], [0, 0], [0, 0], [150, 50], [640, 960]), [shade_raw]),
                node("Portrait", rect([0, 0], [0, 0], [0, 0], [130, 70], [640, 960]), [raw]),
                node("StarGrid", top_left(860, 180, 1000, 100), [image("UI/Pawn/NameBg")], [
                    node("SkinName", stretch(), [text(52, GOLD, 4, True)])]),
                node("Info", top_left(860, 340, 520, 560), [image("UI/Common/PanelBack")], [
                    node("Attributes", top_left(30, 30, 460, 170), [text(30, LIGHT, 0, True)]),
                    node("Desc", top_left(30, 220, 460, 300), [text(28, LIGHT, 0)])]),
                node("TapTip", rect([0.5, 0], [0.5, 0], [0.5, 0], [400, 60], [700, 50]), [text(26, "#C8C0A8FF")]),
            ]),
        ],
    }
    return {"roots": [root]}


# ---- Skin shop -----------------------------------------------------------------------------

def page_portrait():
    return node("Portrait", rect([0, 0], [0, 0], [0, 0], [40, 20], [560, 760]),
                [image(color="#00000001", raycast=True),
                 {"type": "UIModulePawnPagePortrait", "properties": {"useHalfPortrait": True}}], [
        node("Static", stretch(), [{"type": "RawImage", "properties": {"raycastTarget": False, "color": "#FFFFFFFF"}}]),
        node("AnimatedSkin", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, -200], [10, 10]))])


def skin_shop():
    window = node("Window", rect([0.5, 0.5], [0.5, 0.5], [0.5, 0.5], [0, 0], [1500, 900]),
                  [{"type": "CanvasGroup"}, image("UI/Common/PopupFrame", raycast=True)], [
        node("Header", top_left(0, 0, 1500, 120), [], [
            node("Caption", top_left(40, 20, 500, 60), [text(34, GOLD, 3, True)]),
            node("Title", top_left(560, 20, 900, 60), [text(40, GOLD, 5, True)]),
            node("Grid", top_left(560, 84, 900, 26),
                 [{"type": "HorizontalLayoutGroup", "properties": {"spacing": 12, "childAlignment": 5}}], [
                node("Template", top_left(0, 0, 22, 22), [image("UI/Common/Knot", color=GOLD, sliced=False)],
                     active=False),
                node("TemplateInactive", top_left(0, 0, 22, 22),
                     [image("UI/Common/Knot", color="#FFFFFF50", sliced=False)], active=False)])]),
        node("Content", top_left(0, 120, 1500, 780), [], [
            page_portrait(),
            push_button("LeftCursor", rect([0, 0.5], [0, 0.5], [0, 0.5], [10, 0], [64, 96]), "UI/Common/ArrowLeft"),
            push_button("RightCursor", rect([1, 0.5], [1, 0.5], [1, 0.5], [-10, 0], [64, 96]), "UI/Common/ArrowRight"),
            node("ButtonLayout", rect([1, 0], [1, 0], [1, 0], [-90, 40], [300, 80]), [], [
                push_button("ButtonRecharge", stretch())])]),
        node("Promo", top_left(640, 140, 780, 560), [image("UI/Common/PanelBack")], [
            node("Words", top_left(30, 20, 720, 130), [text(28, LIGHT, 0)]),
            node("Attributes", top_left(30, 160, 720, 120),
                 [{"type": "VerticalLayoutGroup", "properties": {"spacing": 6, "childAlignment": 0}}], [
                node("Template", top_left(0, 0, 720, 44), [], [
                    node("Label", stretch(), [text(28, "#9FE07AFF", 3)])], active=False)]),
            node("ProductDesc", top_left(30, 300, 720, 60), [text(30, GOLD, 3, True)]),
            node("LimitPeriod", top_left(30, 380, 720, 60), [text(28, LIGHT, 3)])]),
    ])
    root = {
        "name": "MerchantSkinshop", "layer": 5,
        "components": [stretch(), {"type": "CanvasGroup"},
                       {"type": "Animator", "properties": {"controller": "Animations/UI/DialogTransition",
                                                           "unscaledTime": True}},
                       {"type": "UISystemSkinshop", "properties": {"usage": 1}}],
        "children": [node("Background", stretch(), [image(color="#000000C0", raycast=True), button()]), window],
    }
    return {"roots": [root]}


def write(path, doc):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    write("data/Resources/Prefabs/Barracks/SkinViewer.json", skin_viewer())
    write("data/Scenes/SkinShowcase.json", skin_showcase())
    write("data/Scenes/MerchantSkinshop.json", skin_shop())
    write("data/Resources/Animations/UI/SkinShowcase.json", showcase_animator())


if __name__ == "__main__":
    main()
