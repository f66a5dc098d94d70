#!/usr/bin/env python3
"""Counts how often a rectangle of the X screen ($DISPLAY) changes.

  changes.py L T W H SECONDS    reads the rectangle every 2 ms for SECONDS and prints
                                "CHANGES SAMPLES": how many readings differed from the one before, and how
                                many readings were taken

Xlib through ctypes (libX11 comes with every X program): one XGetImage of the root window per reading,
which the X server answers between two of its requests, so a picture half put on the screen is never read.
"""
import ctypes
import ctypes.util
import sys
import time


class XImage(ctypes.Structure):
    # The leading fields of Xlib's XImage, up to the ones read here.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int)]


def main():
    left, top, width, height = (int(v) for v in sys.argv[1:5])
    seconds = float(sys.argv[5])
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XDefaultRootWindow.restype = ctypes.c_ulong
    x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                              ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    x11.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("changes.py: cannot open the X display")
    root = x11.XDefaultRootWindow(display)
    all_planes, z_pixmap = 0xFFFFFFFF, 2
    changes = samples = 0
    before = None
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        image = x11.XGetImage(display, root, left, top, width, height, all_planes, z_pixmap)
        if not image:
            sys.exit("changes.py: the rectangle cannot be read")
        now = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * height)
        x11.XDestroyImage(image)
        samples += 1
        if before is not None and now != before:
            changes += 1
        before = now
        time.sleep(0.002)
    print(changes, samples)


main()
