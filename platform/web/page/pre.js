// Before the game starts: the records directory on the browser's database, read back from it,
// and every change to it copied there (the records are written whole to a temporary file, then
// renamed over the record, or removed). A database that cannot be had leaves the records in memory.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/records');
  var changed = function(path) {
    if (typeof path === 'string' && path.indexOf('/records/') === 0 && Module['_mf_storage_changed'])
      Module['_mf_storage_changed']();
  };
  var rename = FS.rename, unlink = FS.unlink;
  FS.rename = function(from, to) { rename(from, to); changed(to); };
  FS.unlink = function(path) { unlink(path); changed(path); };
  try {
    FS.mount(IDBFS, {}, '/records');
  } catch (e) {
    Module['storageUnavailable'] = true;
    return;
  }
  addRunDependency('records');
  FS.syncfs(true, function(error) {
    if (error) Module['storageUnavailable'] = true;
    removeRunDependency('records');
  });
});
Module['postRun'] = Module['postRun'] || [];
Module['postRun'].push(function() {
  if (Module['storageUnavailable']) Module['_mf_storage_unavailable']();
});
// For the page's tests: what the game reports of itself, as the play harness does.
Module['report'] = function() {
  return JSON.parse(UTF8ToString(Module['_mf_report']()));
};
