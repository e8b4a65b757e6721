"""The code is accepted but asking who the user is fails (the service sends the probe to another
host, which refuses): the welcome screen says what failed and one press tries again."""
import http.client
import http.server
import threading
import urllib.parse

import pyatspi

from desktop import PANEL_API, Scenario, editable, request_code

TELEGRAM_ID = "700100201"


class Front(http.server.BaseHTTPRequestHandler):
    """Passes everything to the real service, but once told to, answers `me` with a redirect
    to a port where nothing listens."""

    backend = None
    redirect_me = False

    def log_message(self, *args):
        pass

    def _forward(self):
        if Front.redirect_me and self.path.startswith("/api/room/me"):
            self.send_response(302)
            self.send_header("Location", "http://127.0.0.2:9/api/room/me")
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        length = int(self.headers.get("Content-Length") or 0)
        body = self.rfile.read(length) if length else None
        conn = http.client.HTTPConnection("127.0.0.1", Front.backend, timeout=30)
        headers = {k: v for k, v in self.headers.items() if k.lower() not in ("host", "connection")}
        conn.request(self.command, self.path, body=body, headers=headers)
        answer = conn.getresponse()
        data = answer.read()
        self.send_response(answer.status)
        for k, v in answer.getheaders():
            if k.lower() not in ("transfer-encoding", "connection", "content-length"):
                self.send_header(k, v)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    do_GET = do_POST = _forward


class FrontServer(http.server.ThreadingHTTPServer):
    # The port was the panel service's a moment ago: its closed connections still hold it here.
    allow_reuse_port = True


with Scenario("signin_session_fails") as s:
    # The real service on a port of its own; the address the program knows is this front.
    backend = s.panel_service(port=0)
    url = urllib.parse.urlsplit(PANEL_API)
    Front.backend = backend.port
    front = FrontServer((url.hostname, url.port or 80), Front)
    threading.Thread(target=front.serve_forever, daemon=True).start()
    try:
        app = s.start_program()
        request_code(s, app, backend, TELEGRAM_ID)
        Front.redirect_me = True
        app.type_latin(backend.codes[TELEGRAM_ID])
        app.key("Return")

        field = app.find("Telegram ID", where=editable, what="the welcome screen goes back to the number")
        message = app.find(role=pyatspi.ROLE_ALERT, what="the welcome screen says what failed")
        s.check(len(message.name) > 10, "the message is a sentence: %r" % message.name)
        s.check(app.text_of(field) == TELEGRAM_ID, "the number is still typed in")
        s.check(app.absent("Мой профиль"), "nobody is shown as signed in")

        # The service is reachable again: one press asks for a new code, and the code signs in.
        Front.redirect_me = False
        previous = backend.codes[TELEGRAM_ID]
        app.click(app.find("Получить код", pyatspi.ROLE_PUSH_BUTTON))
        app.find("Код из бота", where=editable, what="the code step again without retyping the number")
        app.type_latin(backend.code_for(TELEGRAM_ID, previous))
        app.key("Return")
        app.find("Мой профиль", pyatspi.ROLE_PUSH_BUTTON, what="signed in on the second try")
    finally:
        front.shutdown()
        front.server_close()
