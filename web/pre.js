// SPDX-License-Identifier: MIT
// Runs inside the program's module before main: the page sets up the files (the bank as the
// program's own directory, the kept files in the browser's storage, the printer device) and the
// start options.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  kmoduliPage.setUpFiles({
    FS: FS,
    IDBFS: IDBFS,
    ENV: ENV,
    addRunDependency: addRunDependency,
    removeRunDependency: removeRunDependency,
  });
});
