// Data files the web edition's tests derive from the examples.
'use strict';
const fs = require('fs');
const path = require('path');
const paths = require('./web_paths');

const example = () => fs.readFileSync(path.join(paths.examples, 'KGA.DAT'));

// KGA.DAT with the calculation accuracy of its level record (line 10,
// field 1) set to 0, which the data-file check warns of.
function zeroAccuracyFile() {
  const data = example();
  const level = Buffer.from('\r\n0.001,120.0,118.5,3,2,2\r\n');
  const at = data.indexOf(level);
  if (at < 0) throw new Error('the level record of KGA.DAT has changed');
  return Buffer.concat([data.subarray(0, at), Buffer.from('\r\n0,120.0,118.5,3,2,2\r\n'),
    data.subarray(at + level.length)]);
}

module.exports = { example, zeroAccuracyFile };
