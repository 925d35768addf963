// The bytes of a WebM file holding one video track: the EBML header, then a
// Segment with its Info, its Tracks and Clusters of SimpleBlocks. Every
// chunk is at hand when the file is made, so each element's size is known
// and written in front of it.
//
//   webmFile({codecId: 'V_VP9', width: 1280, height: 960, framesPerSecond: 30,
//             chunks: [{key: true, data: Uint8Array}, ...]}) -> Uint8Array
//
// Chunk i is shown at i / framesPerSecond seconds. A Cluster starts at each
// key frame, and before a block's time would no longer fit in its 16 bits.
const webmFile = (() => {
  // An element's size: one to eight bytes, the count of leading zero bits of
  // the first one saying how many follow. A size of all ones means unknown.
  function sizeBytes(size) {
    let length = 1;
    while (size >= 2 ** (7 * length) - 1)
      ++length;
    const bytes = new Uint8Array(length);
    let rest = size;
    for (let index = length - 1; index >= 0; --index) {
      bytes[index] = rest % 256;
      rest = Math.floor(rest / 256);
    }
    bytes[0] |= 0x80 >> (length - 1);
    return bytes;
  }

  function unsignedBytes(value) {
    const bytes = [];
    do {
      bytes.unshift(value % 256);
      value = Math.floor(value / 256);
    } while (value > 0);
    return Uint8Array.from(bytes);
  }

  function floatBytes(value) {
    const bytes = new Uint8Array(8);
    new DataView(bytes.buffer).setFloat64(0, value);
    return bytes;
  }

  function concat(parts) {
    const bytes = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  // An element: its ID (whose bytes carry their own length), its size, its body.
  function element(id, body) {
    return concat([unsignedBytes(id), sizeBytes(body.length), body]);
  }
  const master = (id, children) => element(id, concat(children));
  const unsigned = (id, value) => element(id, unsignedBytes(value));
  const float = (id, value) => element(id, floatBytes(value));
  const text = (id, value) => element(id, new TextEncoder().encode(value));

  const ID = {
    EBML: 0x1A45DFA3, EBMLVersion: 0x4286, EBMLReadVersion: 0x42F7, EBMLMaxIDLength: 0x42F2,
    EBMLMaxSizeLength: 0x42F3, DocType: 0x4282, DocTypeVersion: 0x4287, DocTypeReadVersion: 0x4285,
    Segment: 0x18538067, Info: 0x1549A966, TimecodeScale: 0x2AD7B1, Duration: 0x4489, MuxingApp: 0x4D80,
    WritingApp: 0x5741, Tracks: 0x1654AE6B, TrackEntry: 0xAE, TrackNumber: 0xD7, TrackUID: 0x73C5,
    CodecID: 0x86, TrackType: 0x83, FlagLacing: 0x9C, DefaultDuration: 0x23E383, Video: 0xE0,
    PixelWidth: 0xB0, PixelHeight: 0xBA, Cluster: 0x1F43B675, Timecode: 0xE7, SimpleBlock: 0xA3,
  };
  const nanosecondsPerTick = 1000000; // the Segment counts time in milliseconds
  const videoTrack = 1;
  const writer = 'zidevev';

  // Track number 1, the time from the Cluster's start, the flags, the frame.
  function simpleBlock(chunk, ticksFromCluster) {
    const head = new Uint8Array(4);
    head[0] = 0x80 | videoTrack;
    new DataView(head.buffer).setInt16(1, ticksFromCluster);
    head[3] = chunk.key ? 0x80 : 0x00;
    return element(ID.SimpleBlock, concat([head, chunk.data]));
  }

  function clusters(chunks, tickOf) {
    const made = [];
    let start = 0;
    let blocks = [];
    chunks.forEach((chunk, index) => {
      if (blocks.length > 0 && (chunk.key || tickOf(index) - start > 0x7FFF)) {
        made.push(master(ID.Cluster, [unsigned(ID.Timecode, start), ...blocks]));
        blocks = [];
      }
      if (blocks.length === 0)
        start = tickOf(index);
      blocks.push(simpleBlock(chunk, tickOf(index) - start));
    });
    if (blocks.length > 0)
      made.push(master(ID.Cluster, [unsigned(ID.Timecode, start), ...blocks]));
    return made;
  }

  return function webmFile({codecId, width, height, framesPerSecond, chunks}) {
    const frameNanoseconds = 1e9 / framesPerSecond;
    const tickOf = (index) => Math.round(index * frameNanoseconds / nanosecondsPerTick);
    const header = master(ID.EBML, [
      unsigned(ID.EBMLVersion, 1), unsigned(ID.EBMLReadVersion, 1), unsigned(ID.EBMLMaxIDLength, 4),
      unsigned(ID.EBMLMaxSizeLength, 8), text(ID.DocType, 'webm'), unsigned(ID.DocTypeVersion, 2),
      unsigned(ID.DocTypeReadVersion, 2),
    ]);
    const info = master(ID.Info, [
      unsigned(ID.TimecodeScale, nanosecondsPerTick),
      float(ID.Duration, chunks.length * frameNanoseconds / nanosecondsPerTick),
      text(ID.MuxingApp, writer), text(ID.WritingApp, writer),
    ]);
    const tracks = master(ID.Tracks, [master(ID.TrackEntry, [
      unsigned(ID.TrackNumber, videoTrack), unsigned(ID.TrackUID, videoTrack), unsigned(ID.FlagLacing, 0),
      text(ID.CodecID, codecId), unsigned(ID.TrackType, 1),
      unsigned(ID.DefaultDuration, Math.round(frameNanoseconds)),
      master(ID.Video, [unsigned(ID.PixelWidth, width), unsigned(ID.PixelHeight, height)]),
    ])]);
    return concat([header, master(ID.Segment, [info, tracks, ...clusters(chunks, tickOf)])]);
  };
})();
