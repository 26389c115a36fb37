// The cloud score sync's peer for tests: a document database (pouchdb-server, in memory) behind a
// login service and an HTTPS front signed by a throwaway CA.
//
//   node sync_peer.js WORKDIR POUCHDB_SERVER_BIN
//
// Prints "FRONT_PORT DATABASE_PORT" once both answer, then serves until stdin closes or a SIGTERM
// arrives, and stops the database by its process id. WORKDIR receives ca.pem, requests.log (one
// JSON line per request reaching the front) and is read for mode.json, which makes the front fail
// on demand: {"login": MODE, "data": MODE} with MODE one of "ok", "500", "drop", "hang", "nonjson".
'use strict';

const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const https = require('https');
const net = require('net');
const path = require('path');

const [workDir, pouchBin] = process.argv.slice(2);
if (!workDir || !pouchBin) {
  console.error('usage: node sync_peer.js WORKDIR POUCHDB_SERVER_BIN');
  process.exit(2);
}
if (!fs.existsSync(pouchBin)) {
  console.error(`pouchdb-server is missing at ${pouchBin}`);
  process.exit(3);
}

const kDatabase = 'tessilrunningback_scores';
const kLoginPath = '/v2/login.php';
const secret = crypto.randomBytes(32);
const sessions = new Map();  // cookie -> user id
let pouch = null;

function fail(message) {
  console.error(message);
  stop(4);
}

function stop(code) {
  if (pouch && pouch.exitCode === null) pouch.kill('SIGTERM');
  process.exit(code);
}

function makeCertificates() {
  const file = (name) => path.join(workDir, name);
  const run = (args) => childProcess.execFileSync('openssl', args, {stdio: 'ignore'});
  fs.writeFileSync(file('ext.cnf'), 'subjectAltName=IP:127.0.0.1,DNS:localhost\n');
  run(['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '2', '-subj', '/CN=rb-sync-test-ca',
       '-keyout', file('ca.key'), '-out', file('ca.pem')]);
  run(['req', '-newkey', 'rsa:2048', '-nodes', '-subj', '/CN=127.0.0.1', '-keyout', file('server.key'),
       '-out', file('server.csr')]);
  run(['x509', '-req', '-in', file('server.csr'), '-CA', file('ca.pem'), '-CAkey', file('ca.key'),
       '-CAcreateserial', '-days', '2', '-extfile', file('ext.cnf'), '-out', file('server.pem')]);
  return {key: fs.readFileSync(file('server.key')), cert: fs.readFileSync(file('server.pem'))};
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const {port} = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// One request to the database; resolves with {status, body}.
function database(port, method, target, body, headers = {}) {
  return new Promise((resolve, reject) => {
    const request = http.request({host: '127.0.0.1', port, method, path: target, headers}, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => resolve({status: response.statusCode, body: Buffer.concat(chunks)}));
    });
    request.on('error', reject);
    if (body !== undefined) request.write(body);
    request.end();
  });
}

async function waitForDatabase(port) {
  const deadline = Date.now() + 60000;
  while (Date.now() < deadline) {
    try {
      if ((await database(port, 'GET', '/')).status === 200) return;
    } catch (e) {
      // Not listening yet.
    }
    await new Promise((r) => setTimeout(r, 200));
  }
  fail('pouchdb-server did not answer GET / within 60 s');
}

// The update handler stores the posted members in the user's document and answers the server's
// time in seconds.
const kPutDoc = `function (doc, req) {
  var posted = JSON.parse(req.body);
  if (!doc) doc = {_id: req.id};
  for (var key in posted) {
    if (key.charAt(0) !== '_') doc[key] = posted[key];
  }
  return [doc, JSON.stringify({timestamp: Math.floor(Date.now() / 1000)})];
}`;

async function setUpDatabase(port) {
  const json = {'Content-Type': 'application/json'};
  const created = await database(port, 'PUT', `/${kDatabase}`);
  if (created.status !== 201) fail(`creating the database answered ${created.status}: ${created.body}`);
  const design = JSON.stringify({_id: '_design/main', updates: {putdoc: kPutDoc}});
  const stored = await database(port, 'PUT', `/${kDatabase}/_design/main`, design, json);
  if (stored.status !== 201) fail(`storing the design document answered ${stored.status}: ${stored.body}`);
}

function mode(kind) {
  try {
    return JSON.parse(fs.readFileSync(path.join(workDir, 'mode.json'), 'utf8'))[kind] || 'ok';
  } catch (e) {
    return 'ok';
  }
}

// Answers the failure a mode asks for; false when the request is to be served normally.
function misbehave(kind, response) {
  switch (mode(kind)) {
    case '500':
      response.writeHead(500, {'Content-Type': 'application/json'});
      response.end('{"error":"internal"}');
      return true;
    case 'drop':
      response.socket.destroy();
      return true;
    case 'hang':
      return true;
    case 'nonjson':
      response.writeHead(200, {'Content-Type': 'text/html'});
      response.end('<html>maintenance</html>');
      return true;
    default:
      return false;
  }
}

function answer(response, status, value) {
  response.writeHead(status, {'Content-Type': 'application/json'});
  response.end(JSON.stringify(value));
}

function cookieFor(userId) {
  return 'AuthSession=' + crypto.createHmac('sha256', secret).update(userId).digest('hex');
}

async function login(url, response, pouchPort) {
  const userId = url.searchParams.get('fid') || '';
  // The token a test account is given is "token-" + its id, so a query whose values were not
  // encoded reaches here with a token that does not match.
  if (!userId || url.searchParams.get('access_token') !== 'token-' + userId || !url.searchParams.get('app_id')) {
    answer(response, 401, {error: 'unauthorized'});
    return;
  }
  const cookie = cookieFor(userId);
  sessions.set(cookie, userId);
  const stored = await database(pouchPort, 'GET', `/${kDatabase}/${encodeURIComponent(userId)}`);
  const reply = {db_cookie: cookie, server_time: Math.floor(Date.now() / 1000)};
  if (stored.status === 200) {
    const doc = JSON.parse(stored.body);
    if (doc.highscore !== undefined) reply.highscore = doc.highscore;
  } else {
    reply.first_time_login = 1;
  }
  answer(response, 200, reply);
}

async function data(request, body, response, pouchPort) {
  const userId = sessions.get(request.headers.cookie || '');
  if (userId === undefined) {
    answer(response, 401, {error: 'unauthorized', reason: 'no session cookie'});
    return;
  }
  const target = new URL(request.url, 'https://front');
  const update = `/${kDatabase}/_design/main/_update/putdoc/`;
  if (target.pathname.startsWith(update) &&
      decodeURIComponent(target.pathname.slice(update.length)) !== userId) {
    answer(response, 403, {error: 'forbidden', reason: 'a player writes only their own document'});
    return;
  }
  if (!target.pathname.startsWith(`/${kDatabase}/`)) {
    answer(response, 404, {error: 'not_found'});
    return;
  }
  const headers = {};
  if (request.headers['content-type']) headers['Content-Type'] = request.headers['content-type'];
  const relayed = await database(pouchPort, request.method, target.pathname + target.search,
                                 body.length ? body : undefined, headers);
  response.writeHead(relayed.status, {'Content-Type': 'application/json'});
  response.end(relayed.body);
}

async function main() {
  fs.mkdirSync(workDir, {recursive: true});
  const credentials = makeCertificates();
  const pouchPort = await freePort();
  const config = path.join(workDir, 'pouchdb-config.json');
  fs.writeFileSync(config, JSON.stringify({log: {file: path.join(workDir, 'pouchdb.log'), level: 'error'}}));
  pouch = childProcess.spawn(process.execPath,
                             [pouchBin, '--in-memory', '--host', '127.0.0.1', '--port', String(pouchPort),
                              '--config', config, '--no-stdout-logs'],
                             {cwd: workDir, stdio: ['ignore', 'ignore', 'inherit']});
  pouch.on('exit', (code) => fail(`pouchdb-server ended (${code})`));
  await waitForDatabase(pouchPort);
  await setUpDatabase(pouchPort);

  const requestLog = path.join(workDir, 'requests.log');
  const front = https.createServer(credentials, (request, response) => {
    const chunks = [];
    request.on('data', (c) => chunks.push(c));
    request.on('end', () => {
      const body = Buffer.concat(chunks);
      fs.appendFileSync(requestLog, JSON.stringify({
        method: request.method,
        url: request.url,
        cookie: request.headers.cookie || null,
        contentType: request.headers['content-type'] || null,
        body: body.toString('utf8'),
      }) + '\n');
      const url = new URL(request.url, 'https://front');
      const isLogin = url.pathname === kLoginPath;
      if (misbehave(isLogin ? 'login' : 'data', response)) return;
      const served = isLogin ? login(url, response, pouchPort) : data(request, body, response, pouchPort);
      served.catch((e) => answer(response, 502, {error: 'bad_gateway', reason: String(e)}));
    });
  });
  front.listen(0, '127.0.0.1', () => {
    process.stdout.write(`${front.address().port} ${pouchPort}\n`);
  });
}

process.on('SIGTERM', () => stop(0));
process.on('SIGINT', () => stop(0));
// The test holds stdin open; when it ends, however it ends, the peer and its database go too.
process.stdin.on('end', () => stop(0));
process.stdin.resume();
main().catch((e) => fail(String(e && e.stack || e)));
