// Where the web edition's tests find what they run: the web build
// (KANROMO_WEB_DIR, default build-web/), the command line of the native
// build (KANROMO_CLI, default build/kanromo), the writer of the bad-input
// files (KANROMO_BAD_INPUT_FILES) and the examples.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');

const root = path.resolve(__dirname, '..', '..');
const webDir = path.resolve(process.env.KANROMO_WEB_DIR || path.join(root, 'build-web'));

module.exports = {
  root,
  webDir,
  nodeEntry: path.join(webDir, 'kanromo.js'),
  page: path.join(webDir, 'kanromo.html'),
  cli: path.resolve(process.env.KANROMO_CLI || path.join(root, 'build', 'kanromo')),
  badInputFiles: path.resolve(process.env.KANROMO_BAD_INPUT_FILES ||
                              path.join(root, 'build', 'tests', 'web', 'kanromo_bad_input_files')),
  examples: path.join(root, 'examples'),
  golden: path.join(root, 'examples', 'golden'),
  // A fresh, empty folder for one run.
  workFolder(name) {
    return fs.mkdtempSync(path.join(os.tmpdir(), `kanromo-web-${name.replace(/[^A-Za-z0-9_-]/g, '_')}-`));
  },
  // The times of day of a run log, which differ from run to run.
  maskTimes: (text) => text.replace(/\d\d:\d\d:\d\d/g, 'hh:mm:ss'),
};
