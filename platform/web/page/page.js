// The page around the game: the loading bar, the notices, and the module's settings.
(function() {
  var status = document.getElementById('status');
  var progress = document.getElementById('progress');
  var loading = document.getElementById('loading');
  var notice = document.getElementById('notice');
  var shown = {};
  var show = function(text) {
    if (shown[text]) return;
    shown[text] = true;
    notice.textContent = notice.hidden ? text : notice.textContent + ' ' + text;
    notice.hidden = false;
  };
  window.Module = {
    canvas: document.getElementById('canvas'),
    // The data package reports "Downloading data... (done/total)".
    setStatus: function(text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
      if (m) {
        progress.style.width = Math.round(100 * Number(m[1]) / Number(m[2])) + '%';
        status.textContent = 'Loading the marsh…';
      } else if (text) {
        status.textContent = text;
      }
    },
    monitorRunDependencies: function(left) {
      if (left === 0) progress.style.width = '100%';
    },
    onRuntimeInitialized: function() {},
    showNotice: show,
    showMessage: function(caption, text) { show(caption + ': ' + text); },
    print: function(text) { console.log(text); },
    printErr: function(text) { console.warn(text); },
    onAbort: function(what) { show('The game stopped: ' + what + '. Reload the page to play again.'); },
  };
  document.getElementById('canvas').addEventListener('marshfire-first-frame', function() {
    loading.hidden = true;
  });
})();
