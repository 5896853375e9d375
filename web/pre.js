// SPDX-License-Identifier: MIT
// Runs inside the program's module before main: the page sets up the files (the bank as the
// program's own directory, the kept files from the browser's storage, the printer device).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  kmoduliPage.setUpFiles({
    FS: FS,
    ENV: ENV,
    addRunDependency: addRunDependency,
    removeRunDependency: removeRunDependency,
  });
});
