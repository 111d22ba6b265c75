"""XMLTV guides as grabbers write them, made around the present moment for the cases and the run command's
tour: the document type, channels with display names, programmes in another zone's offset, titles and
descriptions in several languages, entities, the day's last programme without a stop, packed with gzip."""
import datetime
import gzip
from xml.sax.saxutils import escape, quoteattr


def xmltv_time(moment, offset_minutes):
    """A local datetime as a grabber writes it in a zone offset_minutes east of UTC: "20261226203000 +0100"."""
    utc = moment.astimezone(datetime.timezone.utc)
    there = utc + datetime.timedelta(minutes=offset_minutes)
    sign = "+" if offset_minutes >= 0 else "-"
    return f"{there:%Y%m%d%H%M%S} {sign}{abs(offset_minutes) // 60:02}{abs(offset_minutes) % 60:02}"


def xmltv(channels, programmes, offset_minutes=60):
    """A guide as grabbers write it: the document type, channels with display names, programmes with
    times in their zone's offset, titles and descriptions in several languages, entities. channels are
    (id, [display names]); programmes are (channel id, start, stop or None, [(language, title)],
    [(language, description)])."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<!DOCTYPE tv SYSTEM "xmltv.dtd">',
             '<tv source-info-name="Listings" generator-info-name="grabber/1.2">']
    for channel_id, names in channels:
        lines.append(f"  <channel id={quoteattr(channel_id)}>")
        lines.extend(f"    <display-name>{escape(name)}</display-name>" for name in names)
        lines.append("  </channel>")
    for channel_id, start, stop, titles, descriptions in programmes:
        stop_attribute = f" stop={quoteattr(xmltv_time(stop, offset_minutes))}" if stop else ""
        lines.append(f"  <programme start={quoteattr(xmltv_time(start, offset_minutes))}{stop_attribute} "
                     f"channel={quoteattr(channel_id)}>")
        lines.extend(f"    <title lang={quoteattr(lang)}>{escape(text)}</title>" for lang, text in titles)
        lines.extend(f"    <desc lang={quoteattr(lang)}>{escape(text)}</desc>" for lang, text in descriptions)
        lines.append("  </programme>")
    lines.append("</tv>")
    return ("\n".join(lines) + "\n").encode("utf-8")


def packed(data):
    return gzip.compress(data)


def day_of_programmes(channel_id, first, count, minutes, title, description=None):
    """count programmes of minutes each from first on the channel, titled "<title> 1" on; the last one
    without a stop, as grabbers leave the day's last programme."""
    programmes = []
    for i in range(count):
        start = first + datetime.timedelta(minutes=minutes * i)
        stop = None if i == count - 1 else start + datetime.timedelta(minutes=minutes)
        descriptions = [("en", description or f"{title} {i + 1}, the programme.")]
        programmes.append((channel_id, start, stop, [("en", f"{title} {i + 1}")], descriptions))
    return programmes
