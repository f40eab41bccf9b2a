#!/usr/bin/env python3
"""Draws the client's artwork and renders it into the files the build embeds.

This script is the source of every picture under assets/: it writes each one
as SVG, renders it with rsvg-convert (Debian package librsvg2-bin) and turns
the result into the stored format with ImageMagick's convert. The rendered
files are committed, so building the client needs neither tool; run this only
after changing a drawing:

    python3 assets/generate_artwork.py

Rendering is reproducible: random details come from fixed seeds, and the PNG
writer is told to leave out time stamps, so an unchanged drawing gives the
same bytes again on the same fonts and tools.
"""

import math
import os
import random
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))

# Palette: dark stone and iron, old gold, embers.
STONE_DARK = "#141110"
STONE = "#2a2420"
STONE_LIGHT = "#463c34"
IRON = "#5c554e"
IRON_DARK = "#24201d"
GOLD_DARK = "#6e4a14"
GOLD = "#c0913a"
GOLD_LIGHT = "#f3d98e"
EMBER = "#ff7a22"
EMBER_DEEP = "#c2280c"
BLOOD = "#5a0a0a"

LATIN_SERIF = "P052"
CJK_SERIF = "Noto Serif CJK SC"

# The application icon's sizes in the desktop's icon theme, and the few of
# them the program loads itself for its windows and its desktop entry; only
# those are compiled in.
THEME_ICON_SIZES = (16, 32, 48, 64, 128, 256)
BUNDLED_ICON_SIZES = (64, 128)

# Pixel-exact places of the launcher's controls on the background.
PAGE = (370, 195, 675, 360)
CLOSE = (1050, 60, 36, 36)
LINKS = [(448, 119), (594, 119), (741, 119), (888, 120)]
LINK_SIZE = (130, 60)

# Runes are drawn from short strokes on a 10 x 16 grid, so they read as
# carved marks rather than letters of any real script.
RUNES = [
    "M2 0 L2 16 M2 4 L8 0 M2 9 L8 5",
    "M5 0 L5 16 M1 4 L9 12 M9 4 L1 12",
    "M1 0 L1 16 M1 0 L9 6 L1 10 M9 10 L9 16",
    "M5 0 L1 8 L5 16 L9 8 Z M5 4 L5 12",
    "M1 0 L9 0 L1 16 L9 16 M3 8 L7 8",
    "M1 16 L5 0 L9 16 M3 9 L7 9",
    "M2 0 L2 16 M8 0 L8 16 M2 5 L8 11",
    "M5 0 L5 16 M5 3 L1 7 M5 3 L9 7 M5 10 L1 14 M5 10 L9 14",
    "M1 2 L9 2 M5 2 L5 16 M2 10 L8 10",
    "M1 16 L1 3 L5 0 L9 3 L9 16 M1 8 L9 8",
]


def fmt(value):
  return ("%.2f" % value).rstrip("0").rstrip(".")


def chamfered(x, y, w, h, c):
  """A rectangle with its corners cut at 45 degrees."""
  return ("M{a} {y} L{b} {y} L{r} {d} L{r} {e} L{b} {bt} L{a} {bt} "
          "L{x} {e} L{x} {d} Z").format(
              a=fmt(x + c), b=fmt(x + w - c), r=fmt(x + w), d=fmt(y + c),
              e=fmt(y + h - c), bt=fmt(y + h), x=fmt(x), y=fmt(y))


def star(cx, cy, outer, inner, points, turn=0.0):
  coords = []
  for i in range(points * 2):
    radius = outer if i % 2 == 0 else inner
    angle = math.pi * i / points + turn
    coords.append("%s %s" % (fmt(cx + radius * math.sin(angle)),
                             fmt(cy - radius * math.cos(angle))))
  return "M" + " L".join(coords) + " Z"


def svg(width, height, body, defs=""):
  return ("<svg xmlns='http://www.w3.org/2000/svg' "
          "xmlns:xlink='http://www.w3.org/1999/xlink' width='{w}' height='{h}' "
          "viewBox='0 0 {w} {h}'><defs>{defs}</defs>{body}</svg>").format(
              w=width, h=height, defs=defs, body=body)


COMMON_DEFS = """
<linearGradient id='gold' x1='0' y1='0' x2='0' y2='1'>
  <stop offset='0' stop-color='{gl}'/><stop offset='0.45' stop-color='{g}'/>
  <stop offset='0.55' stop-color='{gd}'/><stop offset='1' stop-color='{g}'/>
</linearGradient>
<linearGradient id='goldh' x1='0' y1='0' x2='1' y2='1'>
  <stop offset='0' stop-color='{gl}'/><stop offset='0.5' stop-color='{g}'/>
  <stop offset='1' stop-color='{gd}'/>
</linearGradient>
<linearGradient id='iron' x1='0' y1='0' x2='0' y2='1'>
  <stop offset='0' stop-color='#7a726a'/><stop offset='0.5' stop-color='{i}'/>
  <stop offset='1' stop-color='{id}'/>
</linearGradient>
<radialGradient id='ember'>
  <stop offset='0' stop-color='#fff0b0'/><stop offset='0.3' stop-color='{e}'/>
  <stop offset='0.7' stop-color='{ed}' stop-opacity='0.6'/>
  <stop offset='1' stop-color='{ed}' stop-opacity='0'/>
</radialGradient>
<filter id='glow' x='-50%' y='-50%' width='200%' height='200%'>
  <feGaussianBlur stdDeviation='2.2' result='b'/>
  <feMerge><feMergeNode in='b'/><feMergeNode in='b'/>
  <feMergeNode in='SourceGraphic'/></feMerge>
</filter>
<filter id='softglow' x='-50%' y='-50%' width='200%' height='200%'>
  <feGaussianBlur stdDeviation='5'/>
</filter>
<filter id='drop' x='-10%' y='-10%' width='120%' height='130%'>
  <feGaussianBlur in='SourceAlpha' stdDeviation='1.2'/>
  <feOffset dx='0' dy='1.5' result='s'/>
  <feFlood flood-color='#000'/><feComposite in2='s' operator='in' result='sh'/>
  <feMerge><feMergeNode in='sh'/><feMergeNode in='SourceGraphic'/></feMerge>
</filter>
""".format(gl=GOLD_LIGHT, g=GOLD, gd=GOLD_DARK, i=IRON, id=IRON_DARK,
           e=EMBER, ed=EMBER_DEEP)


def stone_texture(fid, seed, frequency=0.03, light="#9c8a78"):
  """A filter that turns any shape into lit, grainy stone."""
  return """
<filter id='{fid}' x='0' y='0' width='100%' height='100%'>
  <feTurbulence type='fractalNoise' baseFrequency='{f}' numOctaves='4'
      seed='{seed}' result='n'/>
  <feDiffuseLighting in='n' surfaceScale='2.2' lighting-color='{light}'
      result='lit'><feDistantLight azimuth='235' elevation='52'/>
  </feDiffuseLighting>
  <feComposite in='lit' in2='SourceGraphic' operator='arithmetic'
      k1='1.1' k2='0' k3='0' k4='0' result='tex'/>
  <feComposite in='tex' in2='SourceAlpha' operator='in'/>
</filter>""".format(fid=fid, f=frequency, seed=seed, light=light)


def rune(index, x, y, scale, colour, width=1.4):
  return ("<path d='{d}' transform='translate({x} {y}) scale({s})' "
          "fill='none' stroke='{c}' stroke-width='{w}' stroke-linecap='round' "
          "stroke-linejoin='round'/>").format(
              d=RUNES[index % len(RUNES)], x=fmt(x), y=fmt(y), s=fmt(scale),
              c=colour, w=fmt(width / scale))


def rivet(x, y, r=3.2):
  return ("<circle cx='{x}' cy='{y}' r='{r}' fill='url(#iron)' "
          "stroke='#0a0807' stroke-width='1'/>"
          "<circle cx='{hx}' cy='{hy}' r='{hr}' fill='#b8aea2' "
          "opacity='0.7'/>").format(x=fmt(x), y=fmt(y), r=fmt(r),
                                    hx=fmt(x - r * 0.35), hy=fmt(y - r * 0.35),
                                    hr=fmt(r * 0.35))


def gold_frame(x, y, w, h, c, width=3):
  """A raised gilt moulding: dark outline, gold body, light edge."""
  d = chamfered(x, y, w, h, c)
  return ("<path d='{d}' fill='none' stroke='#080605' stroke-width='{o}'/>"
          "<path d='{d}' fill='none' stroke='url(#goldh)' stroke-width='{g}'/>"
          "<path d='{d}' fill='none' stroke='{gl}' stroke-width='0.8' "
          "opacity='0.55' transform='translate(-0.6 -0.6)'/>").format(
              d=d, o=fmt(width + 2), g=fmt(width), gl=GOLD_LIGHT)


def corner_ornament(x, y, sx, sy):
  """Gilt filigree for one corner of the page frame, pointing inward."""
  return """
<g transform='translate({x} {y}) scale({sx} {sy})' filter='url(#drop)'>
  <path d='M-10 -10 L46 -10 L40 -4 L-4 -4 L-4 40 L-10 46 Z' fill='url(#goldh)'
      stroke='#0b0806' stroke-width='1'/>
  <path d='M-10 -10 C 4 -28, 26 -26, 34 -14 C 22 -18, 10 -16, -2 -4 Z'
      fill='url(#goldh)' stroke='#0b0806' stroke-width='1'/>
  <path d='M-10 -10 C -28 4, -26 26, -14 34 C -18 22, -16 10, -4 -2 Z'
      fill='url(#goldh)' stroke='#0b0806' stroke-width='1'/>
  <circle cx='-12' cy='-12' r='7' fill='#3a0604' stroke='url(#goldh)'
      stroke-width='2.5'/>
  <circle cx='-12' cy='-12' r='3.5' fill='{e}' filter='url(#glow)'/>
</g>""".format(x=fmt(x), y=fmt(y), sx=sx, sy=sy, e=EMBER)


def embers(rng, count, box, size=(0.8, 2.4)):
  x0, y0, x1, y1 = box
  parts = []
  for _ in range(count):
    x = rng.uniform(x0, x1)
    y = rng.uniform(y0, y1)
    r = rng.uniform(*size)
    hot = rng.random()
    colour = "#ffd27a" if hot > 0.75 else (EMBER if hot > 0.3 else EMBER_DEEP)
    parts.append("<circle cx='%s' cy='%s' r='%s' fill='%s' opacity='%s'/>" %
                 (fmt(x), fmt(y), fmt(r * 2.6), colour, fmt(0.18)))
    parts.append("<circle cx='%s' cy='%s' r='%s' fill='%s'/>" %
                 (fmt(x), fmt(y), fmt(r), colour))
  return "".join(parts)


def launcher_background():
  width, height = 1115, 691
  rng = random.Random(1115)
  px, py, pw, ph = PAGE
  slab = chamfered(250, 96, 852, 556, 26)
  banner = ("M503 64 L530 34 L936 34 L963 64 L936 94 L530 94 Z")
  close_block = chamfered(1032, 42, 72, 72, 14)
  medal_c = (188, 372)

  defs = COMMON_DEFS + stone_texture("stone", 7) + stone_texture(
      "stone2", 11, 0.05, "#a08c7a") + """
<radialGradient id='portal' cx='0.5' cy='0.5' r='0.5'>
  <stop offset='0' stop-color='#ffe39a'/><stop offset='0.12' stop-color='{e}'/>
  <stop offset='0.38' stop-color='{ed}'/><stop offset='0.7' stop-color='#2a0403'/>
  <stop offset='1' stop-color='#0a0202'/>
</radialGradient>
<radialGradient id='vignette' cx='0.5' cy='0.5' r='0.7'>
  <stop offset='0.6' stop-color='#000' stop-opacity='0'/>
  <stop offset='1' stop-color='#000' stop-opacity='0.55'/>
</radialGradient>
<linearGradient id='groove' x1='0' y1='0' x2='0' y2='1'>
  <stop offset='0' stop-color='#050404'/><stop offset='1' stop-color='#1c1714'/>
</linearGradient>
<linearGradient id='bannerfill' x1='0' y1='0' x2='0' y2='1'>
  <stop offset='0' stop-color='#4a0b08'/><stop offset='0.5' stop-color='{b}'/>
  <stop offset='1' stop-color='#1c0302'/>
</linearGradient>
<linearGradient id='titlegold' x1='0' y1='0' x2='0' y2='1'>
  <stop offset='0' stop-color='#fff4c8'/><stop offset='0.45' stop-color='{gl}'/>
  <stop offset='0.55' stop-color='{g}'/><stop offset='1' stop-color='{gd}'/>
</linearGradient>
<clipPath id='slabclip'><path d='{slab}'/></clipPath>
<clipPath id='portalclip'><circle cx='{mx}' cy='{my}' r='118'/></clipPath>
<filter id='swirl' x='0' y='0' width='100%' height='100%'>
  <feTurbulence type='turbulence' baseFrequency='0.018 0.03' numOctaves='3'
      seed='23' result='t'/>
  <feDisplacementMap in='SourceGraphic' in2='t' scale='38'
      xChannelSelector='R' yChannelSelector='G'/>
</filter>
""".format(e=EMBER, ed=EMBER_DEEP, b=BLOOD, gl=GOLD_LIGHT, g=GOLD,
           gd=GOLD_DARK, slab=slab, mx=medal_c[0], my=medal_c[1])

  body = []
  # Spikes behind the portal stone give the silhouette its edge.
  mx, my = medal_c
  body.append("<path d='%s' fill='url(#iron)' stroke='#050404' "
              "stroke-width='3'/>" % star(mx, my, 186, 120, 8, math.pi / 8))
  body.append("<path d='%s' fill='none' stroke='url(#goldh)' "
              "stroke-width='1.6'/>" % star(mx, my, 181, 123, 8, math.pi / 8))
  body.append("<path d='%s' fill='%s' stroke='#050404' stroke-width='2'/>" %
              (star(mx, my, 176, 140, 8), STONE_DARK))

  # The stone slab that carries the page, with its texture and bevel.
  body.append("<path d='%s' fill='%s'/>" % (slab, STONE))
  body.append("<path d='%s' fill='%s' filter='url(#stone)' opacity='0.75'/>" %
              (slab, STONE_LIGHT))
  body.append("<rect x='250' y='96' width='852' height='556' "
              "fill='url(#vignette)' clip-path='url(#slabclip)'/>")
  body.append("<path d='%s' fill='none' stroke='#050404' stroke-width='6'/>" %
              slab)
  body.append("<path d='%s' fill='none' stroke='url(#iron)' "
              "stroke-width='3'/>" % chamfered(253, 99, 846, 550, 24))
  body.append(gold_frame(262, 108, 828, 532, 20, 2.2))

  # The close button's socket at the upper right.
  body.append("<path d='%s' fill='%s' stroke='#050404' stroke-width='3'/>" %
              (close_block, STONE))
  body.append("<path d='%s' fill='%s' filter='url(#stone2)' "
              "opacity='0.7'/>" % (close_block, STONE_LIGHT))
  body.append(gold_frame(1043, 53, 50, 50, 8, 2.4))
  body.append("<rect x='1046' y='56' width='44' height='44' fill='#050303'/>")

  # Title banner above the link buttons.
  body.append("<path d='%s' fill='url(#bannerfill)' stroke='#050303' "
              "stroke-width='5'/>" % banner)
  body.append("<path d='%s' fill='none' stroke='url(#goldh)' "
              "stroke-width='2.5'/>" % banner)
  body.append("<path d='M520 64 L538 44 L928 44 L946 64 L928 84 L538 84 Z' "
              "fill='none' stroke='%s' stroke-width='1' opacity='0.6'/>" %
              GOLD_DARK)
  for bx in (540, 926):
    body.append(rivet(bx, 64, 3.6))
  body.append("<text x='733' y='79' text-anchor='middle' font-family='%s' "
              "font-weight='bold' font-size='40' letter-spacing='9' "
              "fill='%s' opacity='0.8' filter='url(#softglow)'>ZERIKATH"
              "</text>" % (LATIN_SERIF, EMBER_DEEP))
  body.append("<text x='733' y='79' text-anchor='middle' font-family='%s' "
              "font-weight='bold' font-size='40' letter-spacing='9' "
              "fill='url(#titlegold)' stroke='#1a0a02' stroke-width='1.2' "
              "paint-order='stroke'>ZERIKATH</text>" % LATIN_SERIF)

  # Recessed slots for the four link buttons and a rail joining them.
  body.append("<rect x='436' y='112' width='594' height='76' rx='3' "
              "fill='url(#groove)' stroke='#050404' stroke-width='2'/>")
  body.append("<rect x='437.5' y='113.5' width='591' height='73' rx='3' "
              "fill='none' stroke='%s' stroke-width='1' opacity='0.7'/>" %
              GOLD_DARK)
  for lx, ly in LINKS:
    w, h = LINK_SIZE
    body.append("<rect x='%s' y='%s' width='%s' height='%s' fill='#040303' "
                "stroke='url(#goldh)' stroke-width='1.6'/>" %
                (lx - 3, ly - 3, w + 6, h + 6))
  for rx in (583, 729.5, 876.5):
    body.append(rivet(rx + 3, 150, 3.4))

  # The page's frame: an iron band with rivets, a gilt moulding and corners.
  body.append("<rect x='%s' y='%s' width='%s' height='%s' fill='url(#groove)' "
              "stroke='#050404' stroke-width='2'/>" %
              (px - 16, py - 14, pw + 32, ph + 28))
  body.append("<rect x='%s' y='%s' width='%s' height='%s' fill='none' "
              "stroke='url(#iron)' stroke-width='6'/>" %
              (px - 10, py - 8, pw + 20, ph + 16))
  body.append(gold_frame(px - 4, py - 4, pw + 8, ph + 8, 0, 2.4))
  body.append("<rect x='%s' y='%s' width='%s' height='%s' fill='#000'/>" %
              (px, py, pw, ph))
  for i in range(13):
    x = px - 10 + (pw + 20) * (i + 0.5) / 13
    body.append(rivet(x, py - 8, 2.4))
    body.append(rivet(x, py + ph + 8, 2.4))
  for i in range(7):
    y = py - 8 + (ph + 16) * (i + 0.5) / 7
    body.append(rivet(px - 10, y, 2.4))
    body.append(rivet(px + pw + 10, y, 2.4))
  body.append(corner_ornament(px - 6, py - 6, 1, 1))
  body.append(corner_ornament(px + pw + 6, py - 6, -1, 1))
  body.append(corner_ornament(px - 6, py + ph + 6, 1, -1))
  body.append(corner_ornament(px + pw + 6, py + ph + 6, -1, -1))

  # A groove of glowing runes under the page, with a fire seam beneath it.
  body.append("<rect x='404' y='584' width='620' height='34' rx='4' "
              "fill='url(#groove)' stroke='#050404' stroke-width='2'/>")
  body.append("<rect x='405.5' y='585.5' width='617' height='31' rx='3' "
              "fill='none' stroke='%s' stroke-width='1'/>" % GOLD_DARK)
  glyphs = []
  for i in range(24):
    x = 420 + i * 25.3
    glyphs.append(rune(rng.randrange(len(RUNES)), x, 592, 1.15, EMBER, 1.6))
  body.append("<g opacity='0.85' filter='url(#glow)'>%s</g>" %
              "".join(glyphs))
  body.append("<path d='M300 640 Q 700 628 1060 640' fill='none' "
              "stroke='%s' stroke-width='3' opacity='0.65' "
              "filter='url(#softglow)'/>" % EMBER)
  body.append(embers(rng, 70, (290, 600, 1070, 646)))
  body.append("<g clip-path='url(#slabclip)'>%s</g>" %
              embers(rng, 26, (1055, 200, 1098, 560), (0.6, 1.6)))

  # The portal stone on the left: a ring of runes around a burning gate.
  body.append("<circle cx='%d' cy='%d' r='160' fill='%s' stroke='#050404' "
              "stroke-width='4'/>" % (mx, my, STONE))
  body.append("<circle cx='%d' cy='%d' r='160' fill='%s' filter='url(#stone2)' "
              "opacity='0.8'/>" % (mx, my, STONE_LIGHT))
  body.append("<circle cx='%d' cy='%d' r='154' fill='none' stroke='url(#goldh)' "
              "stroke-width='3'/>" % (mx, my))
  body.append("<circle cx='%d' cy='%d' r='126' fill='none' stroke='url(#goldh)' "
              "stroke-width='3'/>" % (mx, my))
  ring = []
  for i in range(18):
    angle = 2 * math.pi * i / 18
    rx = mx + 140 * math.sin(angle)
    ry = my - 140 * math.cos(angle)
    ring.append("<g transform='rotate(%s %s %s)'>%s</g>" %
                (fmt(math.degrees(angle)), fmt(rx), fmt(ry),
                 rune(i * 7 + 3, rx - 5.5, ry - 8.8, 1.1, EMBER, 1.6)))
  body.append("<g filter='url(#glow)'>%s</g>" % "".join(ring))
  body.append("<circle cx='%d' cy='%d' r='120' fill='url(#portal)'/>" %
              (mx, my))
  swirl = []
  for i in range(9):
    r = 20 + i * 11
    swirl.append("<circle cx='%d' cy='%d' r='%d' fill='none' stroke='%s' "
                 "stroke-width='%s' opacity='%s'/>" %
                 (mx, my, r, EMBER if i % 2 else "#ffcf6a", fmt(2.5 + i * 0.3),
                  fmt(0.55 - i * 0.04)))
  body.append("<g clip-path='url(#portalclip)'><g filter='url(#swirl)'>"
              "<rect x='%d' y='%d' width='240' height='240' fill='none'/>%s"
              "</g></g>" % (mx - 120, my - 120, "".join(swirl)))
  body.append("<circle cx='%d' cy='%d' r='120' fill='none' stroke='#050202' "
              "stroke-width='6' opacity='0.8'/>" % (mx, my))
  body.append("<path d='%s' fill='none' stroke='url(#goldh)' stroke-width='2.4' "
              "opacity='0.9'/>" % star(mx, my, 104, 52, 5))
  body.append("<circle cx='%d' cy='%d' r='16' fill='#fff1c0' "
              "filter='url(#softglow)'/>" % (mx, my))
  for angle in range(0, 360, 45):
    a = math.radians(angle)
    body.append(rivet(mx + 157 * math.sin(a), my - 157 * math.cos(a), 3.8))
  body.append("<g clip-path='url(#portalclip)'>%s</g>" %
              embers(rng, 40, (mx - 110, my - 110, mx + 110, my + 110)))

  return svg(width, height, "".join(body), defs)


def link_button(caption, state):
  w, h = LINK_SIZE
  fills = {
      "normal": ("#3c0907", "#1e0403", GOLD, "url(#capgold)"),
      "over": ("#6e150d", "#320604", GOLD_LIGHT, "url(#capbright)"),
      "down": ("#250403", "#3a0806", GOLD_DARK, "url(#capgold)"),
  }[state]
  top, bottom, edge, text_fill = fills
  shift = 1 if state == "down" else 0
  defs = COMMON_DEFS + """
<linearGradient id='plate' x1='0' y1='0' x2='0' y2='1'>
  <stop offset='0' stop-color='{t}'/><stop offset='1' stop-color='{b}'/>
</linearGradient>
<linearGradient id='capgold' x1='0' y1='0' x2='0' y2='1'>
  <stop offset='0' stop-color='{gl}'/><stop offset='0.6' stop-color='{g}'/>
  <stop offset='1' stop-color='#a0702a'/>
</linearGradient>
<linearGradient id='capbright' x1='0' y1='0' x2='0' y2='1'>
  <stop offset='0' stop-color='#fffbe8'/><stop offset='0.6' stop-color='{gl}'/>
  <stop offset='1' stop-color='{g}'/>
</linearGradient>
<radialGradient id='heat' cx='0.5' cy='1' r='0.8'>
  <stop offset='0' stop-color='{e}' stop-opacity='0.55'/>
  <stop offset='1' stop-color='{e}' stop-opacity='0'/>
</radialGradient>
""".format(t=top, b=bottom, gl=GOLD_LIGHT, g=GOLD, e=EMBER)
  body = ["<rect width='%d' height='%d' fill='#050303'/>" % (w, h)]
  body.append("<path d='%s' fill='url(#plate)'/>" % chamfered(2, 2, w - 4,
                                                               h - 4, 7))
  if state == "over":
    body.append("<path d='%s' fill='url(#heat)'/>" % chamfered(2, 2, w - 4,
                                                               h - 4, 7))
  if state == "down":
    body.append("<path d='%s' fill='none' stroke='#000' stroke-width='5' "
                "opacity='0.55' transform='translate(1 1)'/>" %
                chamfered(2, 2, w - 4, h - 4, 7))
  body.append("<path d='%s' fill='none' stroke='#080504' stroke-width='3'/>" %
              chamfered(2, 2, w - 4, h - 4, 7))
  body.append("<path d='%s' fill='none' stroke='%s' stroke-width='1.6'/>" %
              (chamfered(3.5, 3.5, w - 7, h - 7, 6), edge))
  body.append("<path d='%s' fill='none' stroke='%s' stroke-width='0.8' "
              "opacity='0.5'/>" % (chamfered(7, 7, w - 14, h - 14, 4),
                                   GOLD_DARK))
  # Small diamonds at both ends frame the caption.
  for dx in (14, w - 14):
    body.append("<path d='M{x} {y0} L{x1} {ym} L{x} {y1} L{x0} {ym} Z' "
                "fill='{c}' stroke='#140604' stroke-width='0.8'/>".format(
                    x=dx + shift, y0=h / 2 - 5 + shift, y1=h / 2 + 5 + shift,
                    x0=dx - 4 + shift, x1=dx + 4 + shift, ym=h / 2 + shift,
                    c=EMBER if state == "over" else GOLD))
  if state == "over":
    body.append("<text x='%s' y='%s' text-anchor='middle' font-family='%s' "
                "font-weight='bold' font-size='21' letter-spacing='2' "
                "fill='%s' filter='url(#softglow)'>%s</text>" %
                (w / 2 + 1, h / 2 + 8, CJK_SERIF, EMBER, caption))
  body.append("<text x='%s' y='%s' text-anchor='middle' font-family='%s' "
              "font-weight='bold' font-size='21' letter-spacing='2' "
              "fill='%s' stroke='#140402' stroke-width='2.2' "
              "paint-order='stroke'>%s</text>" %
              (w / 2 + 1 + shift, h / 2 + 8 + shift, CJK_SERIF, text_fill,
               caption))
  return svg(w, h, "".join(body), defs)


def close_button(state):
  size = 36
  over = state == "over"
  defs = COMMON_DEFS + """
<linearGradient id='face' x1='0' y1='0' x2='0' y2='1'>
  <stop offset='0' stop-color='{t}'/><stop offset='1' stop-color='{b}'/>
</linearGradient>""".format(t="#8a1a10" if over else "#4a0a07",
                            b="#3a0604" if over else "#1c0302")
  body = ["<rect width='36' height='36' fill='#050303'/>",
          "<path d='%s' fill='url(#face)'/>" % chamfered(1, 1, 34, 34, 5),
          "<path d='%s' fill='none' stroke='%s' stroke-width='1.6'/>" %
          (chamfered(2, 2, 32, 32, 5), GOLD_LIGHT if over else GOLD)]
  cross = "M11 11 L25 25 M25 11 L11 25"
  if over:
    body.append("<path d='%s' stroke='%s' stroke-width='5' "
                "stroke-linecap='round' filter='url(#softglow)'/>" %
                (cross, EMBER))
  body.append("<path d='%s' stroke='#120302' stroke-width='5.5' "
              "stroke-linecap='round'/>" % cross)
  body.append("<path d='%s' stroke='%s' stroke-width='3' "
              "stroke-linecap='round'/>" %
              (cross, "#fff3d0" if over else GOLD_LIGHT))
  return svg(size, size, "".join(body), defs)


CAPTION_GLYPHS = {
    "menu": "<path d='M9.5 12 L20.5 12 L15 18.5 Z' fill='{c}'/>",
    "minimise": "<rect x='9' y='18' width='12' height='2.4' fill='{c}'/>",
    "maximise": "<rect x='9.5' y='9.5' width='11' height='11' fill='none' "
                "stroke='{c}' stroke-width='1.6'/>"
                "<rect x='9.5' y='9.5' width='11' height='2.6' fill='{c}'/>",
    "restore": "<rect x='12.5' y='8.5' width='9' height='8' fill='none' "
               "stroke='{c}' stroke-width='1.4'/>"
               "<rect x='8.5' y='13' width='9' height='8.5' fill='{f}' "
               "stroke='{c}' stroke-width='1.4'/>"
               "<rect x='8.5' y='13' width='9' height='2.2' fill='{c}'/>",
    "close": "<path d='M10 10 L20 20 M20 10 L10 20' stroke='{c}' "
             "stroke-width='2.2' stroke-linecap='square'/>",
}


def caption_button(glyph, state):
  colours = {
      "normal": ("#7a1410", "#3e0605", "#e9d9bf", "#2a0302"),
      "over": ("#b0281a", "#5e0c08", "#ffffff", "#3a0403"),
      "down": ("#2e0403", "#520a07", "#d8bfa0", "#140101"),
  }[state]
  top, bottom, ink, edge = colours
  shift = 1 if state == "down" else 0
  defs = """
<linearGradient id='face' x1='0' y1='0' x2='0' y2='1'>
  <stop offset='0' stop-color='{t}'/><stop offset='1' stop-color='{b}'/>
</linearGradient>""".format(t=top, b=bottom)
  inner_fill = bottom if state != "over" else "#70100b"
  glyph_svg = CAPTION_GLYPHS[glyph].format(c=ink, f=inner_fill)
  body = ["<rect width='30' height='30' fill='url(#face)'/>",
          "<rect x='0.5' y='0.5' width='29' height='29' fill='none' "
          "stroke='%s'/>" % edge,
          "<path d='M1 29 L1 1 L29 1' fill='none' stroke='#ffffff' "
          "stroke-opacity='%s'/>" % ("0.08" if state == "down" else "0.22"),
          "<g transform='translate(%d %d)'>%s</g>" % (shift, shift, glyph_svg)]
  return svg(30, 30, "".join(body), defs)


def title_gradient():
  defs = """
<linearGradient id='bar' x1='0' y1='0' x2='0' y2='1'>
  <stop offset='0' stop-color='#a82a1c'/><stop offset='0.08' stop-color='#8c140e'/>
  <stop offset='0.5' stop-color='#800000'/><stop offset='0.92' stop-color='#4e0403'/>
  <stop offset='1' stop-color='#240101'/>
</linearGradient>"""
  return svg(70, 30, "<rect width='70' height='30' fill='url(#bar)'/>", defs)


def logo():
  defs = COMMON_DEFS + """
<linearGradient id='word' x1='0' y1='0' x2='0' y2='1'>
  <stop offset='0' stop-color='#fff4c8'/><stop offset='0.5' stop-color='{gl}'/>
  <stop offset='0.56' stop-color='{g}'/><stop offset='1' stop-color='#9a6a22'/>
</linearGradient>""".format(gl=GOLD_LIGHT, g=GOLD)
  body = [
      # The sigil: a burning gate inside a gilt diamond.
      "<path d='M15 3 L27 15 L15 27 L3 15 Z' fill='#2a0403' "
      "stroke='url(#goldh)' stroke-width='2'/>",
      "<circle cx='15' cy='15' r='6.5' fill='url(#ember)'/>",
      "<path d='M11 10.5 L19 10.5 L11 19.5 L19 19.5' fill='none' "
      "stroke='#fff0c0' stroke-width='1.8' stroke-linejoin='bevel'/>",
      "<text x='34' y='21.5' font-family='%s' font-weight='bold' "
      "font-size='17.5' letter-spacing='2.2' fill='%s' opacity='0.7' "
      "filter='url(#softglow)'>ZERIKATH</text>" % (LATIN_SERIF, EMBER_DEEP),
      "<text x='34' y='21.5' font-family='%s' font-weight='bold' "
      "font-size='17.5' letter-spacing='2.2' fill='url(#word)' "
      "stroke='#1a0502' stroke-width='1' paint-order='stroke'>ZERIKATH"
      "</text>" % LATIN_SERIF,
  ]
  return svg(146, 30, "".join(body), defs)


def app_icon(size, square=False):
  """The application's emblem; the tray shows it on an opaque square."""
  s = size / 128.0
  defs = """
<radialGradient id='gate' cx='0.5' cy='0.5' r='0.5'>
  <stop offset='0' stop-color='#fff1b8'/><stop offset='0.25' stop-color='{e}'/>
  <stop offset='0.6' stop-color='{ed}'/><stop offset='1' stop-color='#1a0202'/>
</radialGradient>
<linearGradient id='rim' x1='0' y1='0' x2='1' y2='1'>
  <stop offset='0' stop-color='{gl}'/><stop offset='0.5' stop-color='{g}'/>
  <stop offset='1' stop-color='{gd}'/>
</linearGradient>
<linearGradient id='back' x1='0' y1='0' x2='0' y2='1'>
  <stop offset='0' stop-color='#5a0c08'/><stop offset='1' stop-color='#1c0302'/>
</linearGradient>""".format(e=EMBER, ed=EMBER_DEEP, gl=GOLD_LIGHT, g=GOLD,
                             gd=GOLD_DARK)
  body = []
  if square:
    body.append("<rect width='128' height='128' fill='url(#back)'/>")
    body.append("<circle cx='64' cy='64' r='58' fill='url(#gate)'/>")
    body.append("<path d='M38 36 L90 36 L38 92 L90 92' fill='none' "
                "stroke='#1a0302' stroke-width='26' stroke-linejoin='miter'/>")
    body.append("<path d='M38 36 L90 36 L38 92 L90 92' fill='none' "
                "stroke='#ffe9a8' stroke-width='14' "
                "stroke-linejoin='miter'/>")
  else:
    body.append("<path d='%s' fill='#1a1412' stroke='#050303' "
                "stroke-width='3'/>" % star(64, 64, 62, 44, 8, math.pi / 8))
    body.append("<circle cx='64' cy='64' r='50' fill='#2a2420' "
                "stroke='url(#rim)' stroke-width='6'/>")
    body.append("<circle cx='64' cy='64' r='40' fill='url(#gate)' "
                "stroke='#0a0202' stroke-width='3'/>")
    body.append("<path d='M46 44 L82 44 L46 84 L82 84' fill='none' "
                "stroke='#1a0302' stroke-width='15' stroke-linejoin='miter'/>")
    body.append("<path d='M46 44 L82 44 L46 84 L82 84' fill='none' "
                "stroke='#fff1c0' stroke-width='8' stroke-linejoin='miter'/>")
  return svg(size, size, "<g transform='scale(%s)'>%s</g>" %
             (fmt(s), "".join(body)), defs)


def run(*args):
  subprocess.run(args, check=True)


def render(drawing, target, kind, workdir, zoom=1, outline=None):
  """Renders an SVG text into `target` (relative to assets/).

  kind: "bmp" for an uncompressed 24-bit bitmap, "png" for RGBA,
  "png-rgb" for an opaque PNG, "png-shape" for a palette PNG whose pixels
  are either fully opaque or fully transparent. zoom: how many device
  pixels a drawing's pixel becomes. outline: for "png-shape" at a zoom, the
  rendered picture at zoom 1 whose outline it keeps.
  """
  name = os.path.splitext(os.path.basename(target))[0]
  source = os.path.join(workdir, name + ".svg")
  raster = os.path.join(workdir, name + ".png")
  with open(source, "w", encoding="utf-8") as f:
    f.write(drawing)
  run("rsvg-convert", "--format=png", "--zoom=%d" % zoom, "-o", raster,
      source)
  out = os.path.join(HERE, target)
  os.makedirs(os.path.dirname(out), exist_ok=True)
  png_flags = ["-strip", "-define", "png:exclude-chunks=date,time"]
  if kind == "bmp":
    run("convert", raster, "-background", "black", "-alpha", "remove",
        "-alpha", "off", "-type", "TrueColor", "BMP3:" + out)
  elif kind == "png":
    run("convert", raster, *png_flags, "PNG32:" + out)
  elif kind == "png-rgb":
    run("convert", raster, "-background", "black", "-alpha", "remove",
        "-alpha", "off", *png_flags, "PNG24:" + out)
  elif kind == "png-shape":
    if outline:
      # The window's shape is cut in the window's own pixels, from the
      # picture at zoom 1, at every density: the zoomed picture keeps that
      # outline, each of its pixels zoomed, so that nothing else shows
      # within it. Where the drawing fades out within the outline, the
      # picture at zoom 1 shows through.
      zoomed = os.path.join(workdir, name + "-outline.png")
      run("convert", os.path.join(HERE, outline), "-scale",
          "%d%%" % (100 * zoom), zoomed)
      run("convert", zoomed, raster, "-composite", "(", zoomed, "-alpha",
          "extract", ")", "-compose", "CopyOpacity", "-composite", raster)
    # Edge pixels become fully opaque or fully transparent, because the
    # window's outline is cut from the picture's opaque pixels.
    run("convert", raster, "-channel", "A", "-threshold", "50%", "+channel",
        "-dither", "FloydSteinberg", "-colors", "255", *png_flags,
        "PNG8:" + out)
  else:
    raise ValueError(kind)


def render_sharp(drawing, target, kind, workdir):
  """Renders `target` for ordinary screens and, as NAME@2x.EXT beside it,
  for screens at twice the density, where the window's scale is 2 or more.
  """
  render(drawing, target, kind, workdir)
  stem, extension = os.path.splitext(target)
  render(drawing, stem + "@2x" + extension, kind, workdir, zoom=2,
         outline=target)


def write_manifest():
  """Lists every rendered picture for glib-compile-resources."""
  lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<gresources>",
           '  <gresource prefix="/zerikath">']
  for folder in ("launcher", "game"):
    for name in sorted(os.listdir(os.path.join(HERE, folder))):
      if name.endswith((".png", ".bmp")):
        lines.append("    <file>%s/%s</file>" % (folder, name))
  for size in BUNDLED_ICON_SIZES:
    lines.append("    <file>icons/zerikath_%d.png</file>" % size)
  lines += ["  </gresource>", "</gresources>"]
  with open(os.path.join(HERE, "zerikath.gresource.xml"), "w",
            encoding="utf-8") as f:
    f.write("\n".join(lines) + "\n")


def main():
  links = [("site", "官方网站"), ("recharge", "快速充值"), ("service", "客服中心"),
           ("forum", "游戏论坛")]
  with tempfile.TemporaryDirectory() as workdir:
    render_sharp(launcher_background(), "launcher/background.png", "png-shape",
           workdir)
    render_sharp(close_button("normal"), "launcher/close_normal.bmp", "bmp", workdir)
    render_sharp(close_button("over"), "launcher/close_over.bmp", "bmp", workdir)
    for name, caption in links:
      for state in ("normal", "over", "down"):
        render_sharp(link_button(caption, state),
               "launcher/%s_%s.bmp" % (name, state), "bmp", workdir)
    render_sharp(title_gradient(), "game/title_gradient.bmp", "bmp", workdir)
    render_sharp(logo(), "game/logo.png", "png", workdir)
    for glyph in CAPTION_GLYPHS:
      for state in ("normal", "over", "down"):
        render_sharp(caption_button(glyph, state), "game/%s_%s.bmp" % (glyph, state),
               "bmp", workdir)
    render_sharp(app_icon(16, square=True), "game/tray.png", "png-rgb", workdir)
    for size in THEME_ICON_SIZES:
      render(app_icon(size), "icons/zerikath_%d.png" % size, "png", workdir)
  with open(os.path.join(HERE, "icons/zerikath.svg"), "w",
            encoding="utf-8") as f:
    f.write(app_icon(128) + "\n")
  write_manifest()
  return 0


if __name__ == "__main__":
  sys.exit(main())
