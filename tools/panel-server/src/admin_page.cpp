/*
 * Builds the administration pages as complete HTML strings: sign-in, a refusal for users without
 * access, and the dashboard. Each page starts from the shared head, which leaves main open,
 * appends its own markup and ends with the shared tail that closes it, so the two constants have
 * to stay in step. The functions only read their arguments and keep no state. Names, companies and
 * notices go through htmlEscape as they are joined in. Changes travel back by plain form posts,
 * while the sign-in page uses a script and JSON calls.
 */
#include "admin_page.h"

#include "catalog.h"
#include "text.h"

namespace panel::admin {

namespace {

using text::htmlEscape;

constexpr std::string_view kHead = R"html(<!doctype html>
<html lang="ru"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Kovena — Панель управления</title>
<style>
  :root { color-scheme: dark; }
  body { margin: 0; font: 15px/1.5 system-ui, sans-serif; background: #07080c; color: #e8e9ee; }
  main { max-width: 980px; margin: 0 auto; padding: 32px 20px 64px; }
  h1 { font-size: 28px; margin: 0 0 4px; }
  h2 { font-size: 18px; margin: 32px 0 12px; }
  .eyebrow { font-size: 11px; letter-spacing: .18em; color: #ff7a3d; text-transform: uppercase; }
  .muted { color: #9aa0ad; }
  .card { background: #11131a; border: 1px solid #232734; border-radius: 18px; padding: 20px; }
  table { width: 100%; border-collapse: collapse; font-size: 14px; }
  th, td { text-align: left; padding: 8px 10px; border-bottom: 1px solid #232734; vertical-align: middle; }
  th { color: #9aa0ad; font-weight: 500; font-size: 12px; }
  input { background: #0c0e14; color: inherit; border: 1px solid #2c3140; border-radius: 10px; padding: 8px 10px; font: inherit; }
  input.small { width: 90px; }
  button { background: #ff7a3d; color: #140a04; border: 0; border-radius: 10px; padding: 8px 14px; font: inherit; font-weight: 600; cursor: pointer; }
  button.ghost { background: transparent; color: #9aa0ad; border: 1px solid #2c3140; }
  .row { display: flex; gap: 8px; align-items: center; flex-wrap: wrap; }
  .top { display: flex; justify-content: space-between; align-items: flex-start; gap: 16px; }
  .msg { color: #f87171; min-height: 1.5em; margin-top: 8px; }
  .notice { color: #f59e0b; margin-top: 12px; }
  .won { color: #3ddc84; } .failed { color: #e06c6c; }
</style></head><body><main>
)html";

constexpr std::string_view kTail = "</main></body></html>\n";

// Any role other than super or director reads as manager, so a new role needs its own line here to
// show under its own name.
std::string roleName(const std::string& role) {
    if (role == "super") return "супер";
    if (role == "director") return "директор";
    return "менеджер";
}

// A state with no translation comes back unchanged, so it shows up on the page under its internal
// name instead of vanishing.
std::string stateName(const std::string& state) {
    if (state == "active") return "разговор идёт";
    if (state == "yellow") return "клиент остывает";
    if (state == "silent") return "клиент молчит";
    if (state == "won") return "сделка закрыта";
    if (state == "failed") return "сделка провалена";
    return state;
}

std::string header(const User& viewer) {
    std::string h = R"(<div class="top"><div><div class="eyebrow">Kovena · панель управления</div><h1>)";
    h += viewer.role == "super" ? "Полный доступ" : "Директорская панель";
    h += "</h1><div class=\"muted\">" + htmlEscape(viewer.name);
    if (!viewer.company.empty()) h += " · " + htmlEscape(viewer.company);
    h += " · " + roleName(viewer.role) + "</div></div>";
    h += R"(<form method="post" action="/admin/logout"><button class="ghost">Выйти</button></form></div>)";
    return h;
}

}  // namespace

// The script works in two steps on one page. The ask button posts the digits of the ID and keeps
// the returned token in ticket; the go button posts that ticket with the code and reloads the
// address on success. The second step depends on the first, as ticket starts empty. The helper
// call turns both an error field in the reply and a failed HTTP status into an exception, whose
// message lands in the msg line. After a refused code only the code field is cleared, so the next
// try sends the same ticket.
std::string signInPage() {
    std::string p(kHead);
    // In a raw string the backslash of the script's \D patterns stays as written; in an ordinary
    // literal it would have to be doubled.
    p += R"html(<div class="card" style="max-width:380px;margin:10vh auto 0">
<div class="eyebrow">Kovena · панель управления</div>
<h1 id="title">Вход</h1>
<p class="muted" id="hint">Введите Telegram ID — бот пришлёт код. Здесь бота нет: код печатается в консоли сервера.</p>
<div class="row" id="step-id"><input id="tg" inputmode="numeric" placeholder="123456789" autofocus>
<button id="ask">Получить код</button></div>
<div class="row" id="step-code" hidden><input id="code" inputmode="numeric" maxlength="6" placeholder="——————">
<button id="go">Войти</button></div>
<div class="msg" id="msg"></div></div>
<script>
let ticket = '';
const $ = (id) => document.getElementById(id);
async function call(path, body) {
  const r = await fetch(path, { method: 'POST', headers: { 'Content-Type': 'application/json' },
                                body: JSON.stringify(body), credentials: 'same-origin' });
  let data = {};
  try { data = await r.json(); } catch (e) {}
  if (data.error) throw new Error(data.error);
  if (!r.ok) throw new Error('Сервер ответил ' + r.status);
  return data;
}
$('ask').onclick = async () => {
  const id = $('tg').value.replace(/\D/g, '');
  $('msg').textContent = '';
  try {
    ticket = (await call('/api/room/login', { login: id })).token;
    $('step-id').hidden = true; $('step-code').hidden = false;
    $('title').textContent = 'Код из бота'; $('hint').textContent = 'Шесть цифр — в консоли сервера. Код живёт пять минут.';
    $('code').focus();
  } catch (e) { $('msg').textContent = e.message; }
};
$('go').onclick = async () => {
  $('msg').textContent = '';
  try { await call('/api/room/verify', { token: ticket, code: $('code').value.replace(/\D/g, '') }); location.reload(); }
  catch (e) { $('msg').textContent = e.message; $('code').value = ''; $('code').focus(); }
};
$('tg').onkeydown = (e) => { if (e.key === 'Enter') $('ask').click(); };
$('code').onkeydown = (e) => { if (e.key === 'Enter') $('go').click(); };
</script>)html";
    p += kTail;
    return p;
}

std::string noAccessPage(const User& viewer) {
    std::string p(kHead);
    p += R"(<div class="card" style="max-width:440px;margin:10vh auto 0"><div class="eyebrow">Kovena · панель управления</div>)";
    p += "<h1>Нет доступа</h1><p class=\"muted\">" + htmlEscape(viewer.name) +
         ", панель управления открыта директорам и супер-пользователям. Тренироваться можно в приложении.</p>";
    p += R"(<form method="post" action="/admin/logout"><button class="ghost">Выйти</button></form></div>)";
    p += kTail;
    return p;
}

// Rows appear in the order the caller supplies, for users and conversations alike; nothing is
// sorted or filtered here. The service is consulted only for mayEdit.
std::string dashboardPage(const User& viewer, const std::vector<Service::UserRow>& users,
                          const std::vector<ConversationSummary>& conversations, const Service& service,
                          const std::string& notice) {
    std::string p(kHead);
    p += header(viewer);
    if (!notice.empty()) p += "<div class=\"notice\">" + htmlEscape(notice) + "</div>";

    p += "<h2>Сотрудники</h2><div class=\"card\"><table><tr><th>Telegram ID</th><th>Имя</th><th>Компания</th>"
         "<th>Роль</th><th>Тренировок в месяце</th><th>Сейчас</th><th>Лимит</th></tr>";
    for (const auto& row : users) {
        const User& u = row.user;
        // An absent limit shows as ∞, so 3 trainings read as "3 из ∞", or "3 из 10" under a limit
        // of 10. A limit of 0 is still a set limit and prints as 0.
        p += "<tr><td>" + htmlEscape(u.id) + "</td><td>" + htmlEscape(u.name) + "</td><td>" +
             htmlEscape(u.company.empty() ? "—" : u.company) + "</td><td>" + roleName(u.role) + "</td><td>" +
             std::to_string(row.used) + " из " + (u.limit ? std::to_string(*u.limit) : std::string("∞")) + "</td><td>" +
             (row.activeState.empty() ? std::string("—") : stateName(row.activeState)) + "</td><td>";
        // The decision is made for each row, so one viewer can see a form beside some users and a
        // dash beside others. The form carries the user's id in a hidden field, and an empty limit
        // field stands for no limit.
        if (service.mayEdit(viewer, u)) {
            p += "<form method=\"post\" action=\"/admin/limit\" class=\"row\"><input type=\"hidden\" name=\"id\" value=\"" +
                 htmlEscape(u.id) + "\"><input class=\"small\" name=\"limit\" inputmode=\"numeric\" placeholder=\"∞\" value=\"" +
                 (u.limit ? std::to_string(*u.limit) : std::string()) + "\"><button>Сохранить</button></form>";
        } else {
            p += "<span class=\"muted\">—</span>";
        }
        p += "</td></tr>";
    }
    p += "</table><p class=\"muted\">Пустой лимит — без ограничений.</p></div>";

    p += "<h2>Последние тренировки</h2><div class=\"card\"><table><tr><th>№</th><th>Менеджер</th><th>Клиент</th>"
         "<th>Психотип</th><th>Ходов</th><th>Итог</th></tr>";
    if (conversations.empty()) p += "<tr><td colspan=\"6\" class=\"muted\">Тренировок пока не было.</td></tr>";
    for (const auto& c : conversations) {
        // The lookup gives null for an id the catalog does not hold; the stored id is then shown
        // in place of a name.
        const PsychotypeProfile* t = catalog::psychotype(c.psychotype);
        std::string outcome;
        // An empty result marks a conversation still running, and its state is shown instead. Any
        // finished result other than won is shown as not closed, whatever its text.
        if (c.result.empty()) outcome = htmlEscape(stateName(c.state)) + " (идёт)";
        else if (c.result == "won") outcome = "<span class=\"won\">сделка закрыта</span>";
        else outcome = "<span class=\"failed\">не состоялась</span>";
        p += "<tr><td>" + std::to_string(c.id) + "</td><td>" + htmlEscape(c.userName) + "</td><td>" +
             htmlEscape(c.clientName) + "</td><td>" + htmlEscape(t ? std::string(t->name) : c.psychotype) + "</td><td>" +
             std::to_string(c.turns) + "</td><td>" + outcome + "</td></tr>";
    }
    p += "</table></div>";
    p += kTail;
    return p;
}

}  // namespace panel::admin
