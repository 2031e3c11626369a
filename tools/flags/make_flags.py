#!/usr/bin/env python3
"""Writes data/flags/ from the public-domain npm package svg-country-flags.

    python3 tools/flags/make_flags.py [--tarball svg-country-flags-1.2.10.tgz]

Without --tarball the package is fetched with `npm pack`. The tarball's sha512 must match the
integrity pinned below (and the registry's, when `npm view` answers). The PNGs are copied byte for
byte from the package's png250px/ folder, so a second run writes identical files. The four cup
folders are emptied of stale PNGs first; nothing else under data/ is touched.
"""

import argparse
import base64
import hashlib
import io
import json
import os
import subprocess
import sys
import tarfile
import tempfile

PACKAGE = "svg-country-flags"
VERSION = "1.2.10"
INTEGRITY = ("sha512-xrqwo0TYf/h2cfPvGpjdSuSguUbri4vNNizBnwzoZnX0xGo3O5nGJMlbYEp7NOYcnPGBm6LE2axqDWSB"
             "847bLw==")
URL = "https://www.npmjs.com/package/svg-country-flags/v/1.2.10"
HOMEPAGE = "http://hjnilsson.github.io/country-flags/"
# 250 px wide: sharp on a paddle at 1080 px screens and in a bracket slot, ~5 KB a flag.
PNG_FOLDER = "png250px"

# Cup folder -> (package code, team name). Names are plain ASCII English as the game shows them
# (the keys of the phrase tables); a country in two folders shows the world cup's de-duplication.
CUPS = {
    "African Cup": [
        ("dz", "Algeria"), ("ao", "Angola"), ("bj", "Benin"), ("bf", "Burkina Faso"),
        ("cm", "Cameroon"), ("cv", "Cape Verde"), ("cd", "DR Congo"), ("eg", "Egypt"),
        ("gq", "Equatorial Guinea"), ("ga", "Gabon"), ("gh", "Ghana"), ("gn", "Guinea"),
        ("ci", "Ivory Coast"), ("ke", "Kenya"), ("ml", "Mali"), ("ma", "Morocco"),
        ("ng", "Nigeria"), ("sn", "Senegal"), ("za", "South Africa"), ("tz", "Tanzania"),
        ("tn", "Tunisia"), ("ug", "Uganda"), ("zm", "Zambia"), ("zw", "Zimbabwe"),
    ],
    "Asian Cup": [
        ("au", "Australia"), ("bh", "Bahrain"), ("cn", "China"), ("in", "India"),
        ("id", "Indonesia"), ("ir", "Iran"), ("iq", "Iraq"), ("jp", "Japan"), ("jo", "Jordan"),
        ("kw", "Kuwait"), ("lb", "Lebanon"), ("kp", "North Korea"), ("om", "Oman"),
        ("ps", "Palestine"), ("qa", "Qatar"), ("sa", "Saudi Arabia"), ("kr", "South Korea"),
        ("sy", "Syria"), ("tj", "Tajikistan"), ("th", "Thailand"), ("tr", "Turkey"),
        ("ae", "United Arab Emirates"), ("uz", "Uzbekistan"), ("vn", "Vietnam"),
    ],
    "American Cup": [
        ("ar", "Argentina"), ("bo", "Bolivia"), ("br", "Brazil"), ("ca", "Canada"),
        ("cl", "Chile"), ("co", "Colombia"), ("cr", "Costa Rica"), ("cu", "Cuba"),
        ("do", "Dominican Republic"), ("ec", "Ecuador"), ("sv", "El Salvador"),
        ("gt", "Guatemala"), ("ht", "Haiti"), ("hn", "Honduras"), ("jm", "Jamaica"),
        ("mx", "Mexico"), ("pa", "Panama"), ("py", "Paraguay"), ("pe", "Peru"),
        ("sr", "Suriname"), ("tt", "Trinidad and Tobago"), ("us", "United States"),
        ("uy", "Uruguay"), ("ve", "Venezuela"),
    ],
    "European Cup": [
        ("at", "Austria"), ("be", "Belgium"), ("hr", "Croatia"), ("cz", "Czech Republic"),
        ("dk", "Denmark"), ("gb-eng", "England"), ("fr", "France"), ("de", "Germany"),
        ("gr", "Greece"), ("hu", "Hungary"), ("it", "Italy"), ("nl", "Netherlands"),
        ("no", "Norway"), ("pl", "Poland"), ("pt", "Portugal"), ("ro", "Romania"),
        ("gb-sct", "Scotland"), ("rs", "Serbia"), ("es", "Spain"), ("se", "Sweden"),
        ("ch", "Switzerland"), ("tr", "Turkey"), ("ua", "Ukraine"), ("gb-wls", "Wales"),
    ],
}

LICENSE_TEXT = f"""The flag images in this folder are copied unchanged from the npm package
{PACKAGE} {VERSION} by Hampus Nilsson ({PNG_FOLDER}/ renders),
  {URL}
  homepage {HOMEPAGE}
  tarball integrity {INTEGRITY}

The package is published under the licence "PD" (public domain). Its README states:

  The source files were taken from Wikipedia and are not under copyright
  protection since flags are effectively in public domain (there may be other
  restrictions on how the flag can be used though).

Only the file names were changed: each image is named after its team
(data/flags/<cup>/<team>.png).
"""


def sri_sha512(data):
    return "sha512-" + base64.b64encode(hashlib.sha512(data).digest()).decode("ascii")


def fetch_tarball(workdir):
    wanted = f"{PACKAGE}@{VERSION}"
    out = subprocess.run(["npm", "pack", wanted, "--silent"], cwd=workdir, check=True,
                         capture_output=True, text=True).stdout.strip().splitlines()
    return os.path.join(workdir, out[-1])


def registry_integrity():
    try:
        out = subprocess.run(["npm", "view", f"{PACKAGE}@{VERSION}", "dist.integrity"],
                             check=True, capture_output=True, text=True, timeout=60)
        return out.stdout.strip() or None
    except (OSError, subprocess.SubprocessError):
        return None


def check_names():
    for cup, teams in CUPS.items():
        names = [name for _, name in teams]
        if len(set(names)) != len(names) or len(names) < 16:
            sys.exit(f"{cup}: team names must be unique, at least 16")
        for name in names:
            if not name.isascii() or "/" in name or name != name.strip():
                sys.exit(f"{cup}: '{name}' is no plain ASCII file name")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tarball", help="a downloaded svg-country-flags-1.2.10.tgz")
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..",
                                                      "data", "flags"))
    args = parser.parse_args()
    check_names()

    with tempfile.TemporaryDirectory() as workdir:
        tarball = args.tarball or fetch_tarball(workdir)
        with open(tarball, "rb") as f:
            data = f.read()
    actual = sri_sha512(data)
    if actual != INTEGRITY:
        sys.exit(f"integrity mismatch: tarball {actual}, pinned {INTEGRITY}")
    published = registry_integrity()
    if published is None:
        print("npm view gave no integrity (offline?): checked against the pinned value only")
    elif published != INTEGRITY:
        sys.exit(f"integrity mismatch: registry {published}, pinned {INTEGRITY}")

    out = os.path.normpath(args.out)
    total = 0
    with tarfile.open(fileobj=io.BytesIO(data), mode="r:gz") as tar:
        countries = json.load(tar.extractfile("package/countries.json"))
        for cup, teams in CUPS.items():
            folder = os.path.join(out, cup)
            os.makedirs(folder, exist_ok=True)
            for stale in sorted(os.listdir(folder)):
                if stale.endswith(".png"):
                    os.remove(os.path.join(folder, stale))
            for code, name in teams:
                if code.upper() not in countries:
                    sys.exit(f"{code}: not in the package's countries.json")
                png = tar.extractfile(f"package/{PNG_FOLDER}/{code}.png").read()
                with open(os.path.join(folder, name + ".png"), "wb") as f:
                    f.write(png)
                total += len(png)
    with open(os.path.join(out, "LICENSE"), "w", encoding="utf-8", newline="\n") as f:
        f.write(LICENSE_TEXT)
    count = sum(len(t) for t in CUPS.values())
    print(f"{count} flags written to {out}, {total} bytes of PNG")


if __name__ == "__main__":
    main()
