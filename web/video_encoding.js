// The page's video encoder (web/page_video.cpp drives it): the browser's
// VideoEncoder, VP9 where it offers it, else VP8, takes each frame the
// program draws as RGBA bytes; the chunks it gives are kept, and made into a
// WebM file (webm_file.js) that downloads once the last is encoded.
// Each line it says goes to the console and to the page's status line
// (pageVideo.onLine), and pageVideo.onReady tells the page whether a video
// can be rendered now.
const pageVideo = (() => {
  const codecs = [{codec: 'vp09.00.10.08', codecId: 'V_VP9'}, {codec: 'vp8', codecId: 'V_VP8'}];
  // Each frame at one quality, however busy the machine (0 best, 63 worst),
  // where the browser encodes so...
  const quantizer = 8;
  // ...else at a rate that keeps it close: 25 Mbit/s at 1280 x 960.
  const bitsPerPixelSecond = 20;
  // Frames handed on and not yet encoded, beyond which the program waits.
  const queueLimit = 2;

  let chosen = null; // the codec and configuration the browser takes
  let render = null; // the video being rendered
  const api = {onLine: () => {}, onReady: () => {}};

  api.tell = (line) => {
    console.log(line);
    api.onLine(line);
  };

  // Why no video can be rendered here, or '' when one can.
  api.missing = () => typeof VideoEncoder === 'undefined'
    ? 'Rendering to WebM needs a VideoEncoder (WebCodecs), which this browser has not' : '';

  // Finds the first codec the browser encodes pictures of this size with;
  // says which, or that there is none.
  api.choose = async (width, height, framesPerSecond) => {
    if (api.missing()) {
      api.onReady(false, api.missing());
      return;
    }
    for (const candidate of codecs) {
      const base = {codec: candidate.codec, width, height, framerate: framesPerSecond};
      for (const config of [{...base, bitrateMode: 'quantizer'},
                            {...base, bitrate: Math.round(width * height * bitsPerPixelSecond)}]) {
        try {
          const answer = await VideoEncoder.isConfigSupported(config);
          if (answer.supported) {
            chosen = {codecId: candidate.codecId, config: answer.config};
            console.log('Videos are encoded as ' + candidate.codecId.slice(2) + ' (' + candidate.codec + ')'
                        + (config.bitrateMode ? ' at quantizer ' + quantizer : ' at ' + config.bitrate + ' bit/s'));
            api.onReady(true);
            return;
          }
        } catch (refused) {
          console.log('The browser refused ' + candidate.codec + ': ' + refused);
        }
      }
    }
    api.onReady(false, 'Rendering to WebM needs VP9 or VP8, which this browser\'s VideoEncoder encodes neither of');
  };

  api.start = (width, height, framesPerSecond, frames) => {
    if (!chosen || render) {
      api.tell(render ? 'A video is being rendered already' : 'This browser cannot encode a WebM video');
      return false;
    }
    const started = {width, height, framesPerSecond, frames, chunks: [], failure: '', encoder: null};
    started.encoder = new VideoEncoder({
      output: (chunk) => {
        const data = new Uint8Array(chunk.byteLength);
        chunk.copyTo(data);
        started.chunks.push({key: chunk.type === 'key', data});
      },
      error: (error) => {
        if (!started.failure)
          started.failure = String(error);
      },
    });
    started.encoder.configure({...chosen.config, width, height, framerate: framesPerSecond});
    render = started;
    api.onReady(false);
    api.tell('Rendering the recording to WebM: ' + frames + ' frames');
    return true;
  };

  api.behind = () => render.encoder.encodeQueueSize > queueLimit;

  // Says why the encoder failed, once, and ends the render.
  api.failed = () => {
    if (!render.failure)
      return false;
    end('Couldn\'t render the video: ' + render.failure);
    return true;
  };

  api.encode = (rgba, width, height, index) => {
    const microseconds = 1e6 / render.framesPerSecond;
    const frame = new VideoFrame(rgba, {format: 'RGBA', codedWidth: width, codedHeight: height,
                                        timestamp: Math.round(index * microseconds),
                                        duration: Math.round(microseconds)});
    const options = {keyFrame: index === 0};
    if (chosen.config.bitrateMode === 'quantizer')
      options[chosen.codecId === 'V_VP9' ? 'vp9' : 'vp8'] = {quantizer};
    render.encoder.encode(frame, options);
    frame.close();
    const line = 'Rendering the recording to WebM: frame ' + (index + 1) + ' of ' + render.frames;
    console.log(line);
    api.onLine(line);
  };

  api.finish = async (name) => {
    const finished = render;
    try {
      await finished.encoder.flush();
    } catch (error) {
      end('Couldn\'t render the video: ' + (finished.failure || error));
      return;
    }
    const bytes = webmFile({codecId: chosen.codecId, width: finished.width, height: finished.height,
                            framesPerSecond: finished.framesPerSecond, chunks: finished.chunks});
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'video/webm'}));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    const seconds = (finished.chunks.length / finished.framesPerSecond).toFixed(2);
    end('Saved the video to ' + name + ' (downloaded): ' + finished.chunks.length + ' frames, ' + seconds + ' s');
  };

  // A render the program left unfinished: nothing downloads.
  api.abandon = () => end('Stopped rendering the video: nothing was saved');

  function end(line) {
    if (!render)
      return;
    if (render.encoder.state !== 'closed')
      render.encoder.close();
    render = null;
    api.tell(line);
    api.onReady(true);
  }

  return api;
})();
