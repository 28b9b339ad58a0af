// Node 20 has no Web Audio, no document and no navigator: just enough of them for SDL's
// emscripten audio to open a device, and a way for the smoke program to pull
// one buffer of mixed sound through it as a browser would. In a browser this
// file does nothing.
if (typeof AudioContext === 'undefined' && typeof process === 'object') {
  const noListeners = {addEventListener() {}, removeEventListener() {}};
  globalThis.document = Object.assign({getElementById: () => null}, noListeners);
  // SDL asks it whether there is a microphone.
  if (typeof navigator === 'undefined') globalThis.navigator = {};
  globalThis.AudioContext = class {
    constructor() {
      this.sampleRate = 44100;
      this.state = 'running';
      this.destination = {};
    }
    createScriptProcessor(frames, inputs, channels) {
      const node = {frames, channels, onaudioprocess: null, connect() {}, disconnect() {}};
      globalThis.smokeAudioNode = node;
      return node;
    }
    resume() {}
    suspend() {}
    close() {}
  };
  // Fills one buffer the way the browser's audio thread asks for it; returns
  // the loudest sample, so silence reads as 0.
  globalThis.smokePullAudio = () => {
    const node = globalThis.smokeAudioNode;
    if (!node || !node.onaudioprocess) return -1;
    const data = [];
    for (let c = 0; c < node.channels; ++c) data.push(new Float32Array(node.frames));
    const outputBuffer = {numberOfChannels: node.channels, getChannelData: (c) => data[c]};
    node.onaudioprocess({outputBuffer});
    let peak = 0;
    for (const channel of data) for (const v of channel) peak = Math.max(peak, Math.abs(v));
    return peak;
  };
}
