#!/usr/bin/python3
"""With --check, exits 1 when the committed files differ from what it would write (77 without the
package). Otherwise writes the element-set fixture from the verification set shipped with python3-sgp4, and the
values that package's parser reads from each set, for the column cross-check of the C++ test."""
import math, os, sys
try:
    from sgp4.api import Satrec
    import sgp4
except ImportError:
    sys.exit(77)

check = '--check' in sys.argv

def checksum_ok(line):
    s = sum(int(c) if c.isdigit() else (1 if c == '-' else 0) for c in line[:68])
    return line[68].isdigit() and int(line[68]) == s % 10

src = os.path.join(os.path.dirname(sgp4.__file__), 'SGP4-VER.TLE')
lines = [l.rstrip('\n') for l in open(src)]
sets = []
for i, l in enumerate(lines):
    if l.startswith('1 ') and i + 1 < len(lines) and lines[i + 1].startswith('2 '):
        l1, l2 = l[:69], lines[i + 1][:69]
        if checksum_ok(l1) and checksum_ok(l2):
            sets.append((l1, l2))
sets = sets[:10]
out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'data')
xpdotp = 1440.0 / (2.0 * math.pi)
texts = {'sgp4_sets.txt': ''.join('VER %s\n%s\n%s\n' % (l1[2:7], l1, l2) for l1, l2 in sets), 'sgp4_fields.txt': ''}
for l1, l2 in sets:
    s = Satrec.twoline2rv(l1, l2)
    vals = [s.epochyr, s.epochdays, s.ndot * xpdotp * 1440.0, math.degrees(s.inclo), math.degrees(s.nodeo),
            s.ecco, math.degrees(s.argpo), math.degrees(s.mo), s.no_kozai * xpdotp, s.revnum]
    texts['sgp4_fields.txt'] += ' '.join(repr(float(v)) for v in vals) + '\n'
for name, text in texts.items():
    path = os.path.join(out, name)
    if check:
        if open(path, newline='').read() != text:
            print(name, 'differs from what the parser reads')
            sys.exit(1)
    else:
        with open(path, 'w', newline='') as f:
            f.write(text)
print(len(sets), 'sets')
