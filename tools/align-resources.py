#!/usr/bin/env python3
"""Moves a Windows program's resource section to a page-aligned place in its file.

   tools/align-resources.py PROGRAM

Wine maps a section straight from the file only when its file offset is a multiple of the page
size; any other section it reads whole into private memory at load. The payloads live in the
resource section, so it alone is given a page-aligned offset (the sections after it move with
it); the rest of the file keeps the linker's 512-byte alignment, which a 4096-byte alignment of
every section would cost some 20 KiB. Run after linking and before signing. Idempotent.
"""
import struct
import sys

PAGE = 4096


def main(path):
    image = bytearray(open(path, "rb").read())
    if image[:2] != b"MZ":
        sys.exit(f"{path}: not a Windows program")
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    if image[pe:pe + 4] != b"PE\0\0":
        sys.exit(f"{path}: not a Windows program")
    count = struct.unpack_from("<H", image, pe + 6)[0]
    optional_size = struct.unpack_from("<H", image, pe + 20)[0]
    optional = pe + 24
    magic = struct.unpack_from("<H", image, optional)[0]
    file_alignment = struct.unpack_from("<I", image, optional + 36)[0]
    # The certificate table, if any, lies past every section and would have to move too.
    directories = optional + (96 if magic == 0x10B else 112)
    security = struct.unpack_from("<II", image, directories + 4 * 8)
    if security[1]:
        sys.exit(f"{path}: already signed; align before signing")
    headers = optional + optional_size
    sections = []
    for i in range(count):
        at = headers + 40 * i
        name = bytes(image[at:at + 8]).rstrip(b"\0").decode("ascii", "replace")
        raw_size, raw_pointer = struct.unpack_from("<II", image, at + 16)
        sections.append((name, at, raw_size, raw_pointer))
    names = [s[0] for s in sections]
    if ".rsrc" not in names:
        sys.exit(f"{path}: no resource section")
    first = names.index(".rsrc")
    pointer = sections[first][3]
    pad = -pointer % PAGE
    if pad % file_alignment:
        sys.exit(f"{path}: file alignment {file_alignment} does not divide the page")
    if pad:
        image[pointer:pointer] = bytes(pad)
        for name, at, raw_size, raw_pointer in sections[first:]:
            if raw_pointer:
                struct.pack_into("<I", image, at + 20, raw_pointer + pad)
        # The optional header's checksum is not kept by the linker; nothing to update.
        with open(path, "wb") as out:
            out.write(image)
    print(f"align-resources: {path}: resources at file offset {pointer + pad:#x} ({pad} bytes of padding)")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit("usage: align-resources.py PROGRAM")
    main(sys.argv[1])
