"""Prints what ffprobe and mediainfo say of each video file given, and what
pdfinfo says of each PDF, one "name key=value" line per value, for the tool
checks to compare."""
import json
import os
import subprocess
import sys


def out(name, key, value):
    if value is not None and value != "":
        print(f"{name} {key}={value}")


def ratio(text):
    parts = (text or "0/0").split("/")
    if len(parts) == 2 and parts[1] not in ("0", ""):
        return float(parts[0]) / float(parts[1])
    return None


def run(args):
    return subprocess.run(args, capture_output=True, text=True, errors="replace").stdout


videos = [p for p in sys.argv[1:] if not p.endswith(".pdf")]
for path in videos:
    name = os.path.basename(path)
    probe = json.loads(run(["ffprobe", "-v", "error", "-show_format", "-show_streams", "-of", "json", path]) or "{}")
    pictures = [s for s in probe.get("streams", []) if s.get("codec_type") == "video"]
    stream = pictures[0] if pictures else {}
    out(name, "ffprobe_width", stream.get("width"))
    out(name, "ffprobe_height", stream.get("height"))
    out(name, "ffprobe_fps", ratio(stream.get("r_frame_rate")))
    # The average rate: the frames over their play time.
    out(name, "ffprobe_avg_fps", ratio(stream.get("avg_frame_rate")))
    # Each picture stream's size and rate, numbered from 0.
    for i, s in enumerate(pictures):
        out(name, f"ffprobe_video{i}_size", f"{s.get('width')}x{s.get('height')}")
        out(name, f"ffprobe_video{i}_fps", ratio(s.get("r_frame_rate")))
    out(name, "ffprobe_duration", probe.get("format", {}).get("duration"))
# mediainfo reads all files in one run.
if videos:
    info = json.loads(run(["mediainfo", "--Output=JSON"] + videos) or "[]")
    for media in info if isinstance(info, list) else [info]:
        media = media.get("media", {})
        name = os.path.basename(media.get("@ref", ""))
        pictures = 0
        for track in media.get("track", []):
            if track.get("@type") == "General":
                out(name, "mediainfo_duration", track.get("Duration"))
            if track.get("@type") == "Video":
                if pictures == 0:
                    out(name, "mediainfo_width", track.get("Width"))
                    out(name, "mediainfo_height", track.get("Height"))
                    out(name, "mediainfo_fps", track.get("FrameRate"))
                out(name, f"mediainfo_video{pictures}_size", f"{track.get('Width')}x{track.get('Height')}")
                out(name, f"mediainfo_video{pictures}_fps", track.get("FrameRate"))
                pictures += 1
for path in sys.argv[1:]:
    if not path.endswith(".pdf"):
        continue
    name = os.path.basename(path)
    for line in run(["pdfinfo", "-isodates", path]).splitlines():
        key, _, value = line.partition(":")
        if key in ("Pages", "Title", "Author", "CreationDate", "ModDate", "Producer", "Creator"):
            out(name, "pdfinfo_" + key, value.strip())
