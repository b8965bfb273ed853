// SPDX-License-Identifier: GPL-3.0-or-later
// window.external of the gallery page: the scripting object's methods, answering 0 at once as
// the object does, while the call itself travels over the web channel. Calls made before the
// channel is up wait for it, in order.
(function () {
    "use strict";
    var host = null;
    var waiting = [];

    function send(name, args) {
        if (host) {
            host[name].apply(host, args);
        } else {
            waiting.push([name, args]);
        }
    }

    // undefined does not survive the trip; it arrives as null, which means "missing" too.
    function argumentsOf(list, count) {
        var args = [];
        for (var i = 0; i < count; ++i) {
            args.push(list[i] === undefined ? null : list[i]);
        }
        return args;
    }

    var external = Object.freeze({
        ShowDialog: function () { send("ShowDialog", argumentsOf(arguments, 2)); return 0; },
        ShowDialog2: function () { send("ShowDialog2", argumentsOf(arguments, 4)); return 0; },
        InstallFrame: function () { send("InstallFrame", argumentsOf(arguments, 2)); return 0; },
        InstallMark: function () { send("InstallMark", argumentsOf(arguments, 2)); return 0; }
    });
    try {
        Object.defineProperty(window, "external",
                              { value: external, writable: false, configurable: false });
    } catch (e) {
        window.external = external;
    }

    var tries = 0;
    function connect() {
        if (typeof qt === "undefined" || !qt.webChannelTransport) {
            if (++tries < 500) {
                setTimeout(connect, 10);
            }
            return;
        }
        new QWebChannel(qt.webChannelTransport, function (channel) {
            host = channel.objects.external;
            var calls = waiting;
            waiting = [];
            calls.forEach(function (call) { host[call[0]].apply(host, call[1]); });
        });
    }
    connect();
})();
