#!/usr/bin/env python3
"""Writes the country flags, one small PNG per two-letter code of the country table, into
assets/resources/Country flag/ (named by the code: "US.png").

    python3 tools/make_flags.py            # writes assets/resources/Country flag/*.png
    python3 tools/make_flags.py --out DIR  # writes somewhere else

The flags are simple: a few well-known designs drawn from stripes, crosses and discs, and for
every other code a banded design whose colours and layout come from the code itself, so each
code has its own. Only the standard library is used.
"""

import argparse
import os
import struct
import zlib

W, H = 48, 32

# The codes of the country table (src/online/country_list.cpp), in its order.
CODES = """AF AX AL DZ AS AD AO AI AQ AG AR AM AW AU AT AZ BS BH BD BB BY BE BZ BJ BM BT BO BQ BA BW BV BR
IO BN BG BF BI KH CM CA CV KY CF TD CL CN CX CC CO KM CD CG CK CR CI HR CU CW CY CZ DK DJ DM DO EC EG SV GQ
ER EE ET FK FO FJ FI FR GF PF TF GA GM GE DE GH GI GR GL GD GP GU GT GG GW GN GY HT HM VA HN HK HU IS IN ID
IR IQ IE IM IL IT JM JP JE JO KZ KE KI KP KR KW KG LA LV LB LS LR LY LI LT LU MO MK MG MW MY MV ML MT MH MQ
MR MU YT MX FM MD MC MN ME MS MA MZ MM NA NR NP NL NC NZ NI NG NE NU NF MP NO OM PK PW PS PA PG PY PE PH PN
PL PT PR QA RE RO RU RW BL SH KN LC MF PM VC WS SM ST SA SN RS SC SL SG SX SK SI SB SO ZA GS SS ES LK SD SR
SJ SZ SE CH SY TW TJ TZ TH TL TG TK TO TT TN TR TM TC TV UG UA AE GB UM US UY UZ VU VE VN VG VI WF EH YE ZM
ZW""".split()

RED, WHITE, BLUE, NAVY = (200, 16, 46), (255, 255, 255), (0, 85, 164), (60, 59, 110)
GREEN, YELLOW, BLACK, ORANGE, SKY = (0, 122, 61), (252, 209, 22), (0, 0, 0), (255, 136, 62), (117, 170, 219)
PALETTE = [RED, WHITE, BLUE, GREEN, YELLOW, BLACK, ORANGE, SKY, NAVY, (128, 0, 32), (0, 150, 136)]


def canvas(color):
    return [[color] * W for _ in range(H)]


def vertical(colors):
    img = canvas(colors[0])
    for y in range(H):
        for x in range(W):
            img[y][x] = colors[min(x * len(colors) // W, len(colors) - 1)]
    return img


def horizontal(colors):
    img = canvas(colors[0])
    for y in range(H):
        for x in range(W):
            img[y][x] = colors[min(y * len(colors) // H, len(colors) - 1)]
    return img


def disc(img, cx, cy, r, color):
    for y in range(H):
        for x in range(W):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                img[y][x] = color
    return img


def nordic(field, cross, inner=None):
    img = canvas(field)
    for y in range(H):
        for x in range(W):
            if 13 <= x < 21 or 12 <= y < 20:
                img[y][x] = cross
            if inner and (15 <= x < 19 or 14 <= y < 18):
                img[y][x] = inner
    return img


def united_states():
    """Thirteen stripes, red first, and the blue canton over the top seven with rows of stars."""
    img = canvas(WHITE)
    for y in range(H):
        stripe = y * 13 // H
        for x in range(W):
            img[y][x] = RED if stripe % 2 == 0 else WHITE
    canton_w, canton_h = 19, (7 * H + 12) // 13
    for y in range(canton_h):
        for x in range(canton_w):
            img[y][x] = NAVY
    for row in range(5):
        for col in range(6 if row % 2 == 0 else 5):
            x = 2 + col * 3 + (1 if row % 2 else 0)
            y = 2 + row * 3
            if x < canton_w - 1 and y < canton_h - 1:
                img[y][x] = WHITE
    return img


def known():
    return {
        "US": united_states(),
        "FR": vertical([BLUE, WHITE, RED]), "IT": vertical([GREEN, WHITE, RED]),
        "IE": vertical([GREEN, WHITE, ORANGE]), "BE": vertical([BLACK, YELLOW, RED]),
        "NG": vertical([GREEN, WHITE, GREEN]), "DE": horizontal([BLACK, RED, YELLOW]),
        "NL": horizontal([RED, WHITE, BLUE]), "RU": horizontal([WHITE, BLUE, RED]),
        "AT": horizontal([RED, WHITE, RED]), "UA": horizontal([BLUE, YELLOW]),
        "ID": horizontal([RED, WHITE]), "PL": horizontal([WHITE, RED]),
        "AR": horizontal([SKY, WHITE, SKY]), "IN": horizontal([ORANGE, WHITE, GREEN]),
        "ES": horizontal([RED, YELLOW, YELLOW, RED]),
        "JP": disc(canvas(WHITE), W / 2, H / 2, 9, RED), "BD": disc(canvas(GREEN), W * 0.45, H / 2, 9, RED),
        "VN": disc(canvas(RED), W / 2, H / 2, 7, YELLOW), "TR": disc(disc(canvas(RED), 19, 16, 9, WHITE), 21.5, 16, 7, RED),
        "SE": nordic(BLUE, YELLOW), "DK": nordic(RED, WHITE), "FI": nordic(WHITE, BLUE),
        "NO": nordic(RED, WHITE, BLUE), "IS": nordic(BLUE, WHITE, RED),
        "CH": cross_square(), "KE": horizontal([BLACK, WHITE, RED, WHITE, GREEN]),
        "PT": vertical([GREEN, RED, RED]), "GB": union(),
    }


def cross_square():
    img = canvas(RED)
    for y in range(H):
        for x in range(W):
            if (21 <= x < 27 and 6 <= y < 26) or (14 <= x < 34 and 13 <= y < 19):
                img[y][x] = WHITE
    return img


def union():
    img = canvas(NAVY)
    for y in range(H):
        for x in range(W):
            d1, d2 = abs(x * H - y * W), abs(x * H - (H - y) * W)
            if d1 < 140 or d2 < 140:
                img[y][x] = WHITE
            if d1 < 60 or d2 < 60:
                img[y][x] = RED
            if 19 <= x < 29 or 11 <= y < 21:
                img[y][x] = WHITE
            if 21 <= x < 27 or 13 <= y < 19:
                img[y][x] = RED
    return img


def generated(code):
    """A design of the code's own: two or three bands across or down, an optional disc."""
    a, b = ord(code[0]) - 65, ord(code[1]) - 65
    n = len(PALETTE)
    colors = [PALETTE[(a * 7 + b) % n], PALETTE[(a + b * 3 + 1) % n], PALETTE[(a * 5 + b * 11 + 2) % n]]
    if colors[1] == colors[0]:
        colors[1] = PALETTE[(PALETTE.index(colors[0]) + 4) % n]
    bands = colors[:2 + (a + b) % 2]
    img = vertical(bands) if (a * b + a) % 2 else horizontal(bands)
    if (a + 2 * b) % 3 == 0:
        dot = PALETTE[(a * 3 + b * 5 + 5) % n]
        disc(img, W / 2 if (a + b) % 2 else 12, H / 2, 6, dot if dot not in bands else WHITE)
    return img


def png(img):
    raw = b"".join(b"\x00" + bytes(c for px in row for c in (*px, 255)) for row in img)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "resources", "Country flag"))
    args = parser.parse_args()
    assert len(CODES) == 249 and len(set(CODES)) == 249
    os.makedirs(args.out, exist_ok=True)
    designs = known()
    for code in CODES:
        with open(os.path.join(args.out, code + ".png"), "wb") as f:
            f.write(png(designs.get(code) or generated(code)))
    print("%d flags in %s" % (len(CODES), os.path.normpath(args.out)))


if __name__ == "__main__":
    main()
