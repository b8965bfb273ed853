// SPDX-License-Identifier: GPL-3.0-or-later
// Lists the scenes of manifest.json; a click hands the scene's address to the photo booth
// through window.external.InstallMark, which downloads it (once) and lays it over the picture.
(function () {
    "use strict";
    var list = document.getElementById("scenes");
    var footer = document.getElementById("footer");
    var inBooth = !!(window.external && typeof window.external.InstallMark === "function");

    function note(text) {
        var p = document.createElement("p");
        p.className = "note";
        p.textContent = text;
        list.replaceChildren(p);
    }

    function card(scene) {
        var link = document.createElement("a");
        link.className = "scene";
        link.href = new URL(scene.file, location.href).href;
        link.title = scene.title;
        var img = document.createElement("img");
        img.src = scene.thumb;
        img.alt = scene.title;
        img.draggable = false;
        var name = document.createElement("span");
        name.textContent = scene.title;
        if (scene.animated) {
            var badge = document.createElement("span");
            badge.className = "badge";
            badge.textContent = "动";
            name.appendChild(badge);
        }
        link.append(img, name);
        link.addEventListener("click", function (event) {
            if (!inBooth) {
                return;  // a plain browser just opens the picture
            }
            event.preventDefault();
            list.querySelectorAll(".scene.chosen").forEach(function (other) {
                other.classList.remove("chosen");
            });
            link.classList.add("chosen");
            window.external.InstallMark(link.href, scene.title);
        });
        return link;
    }

    fetch("manifest.json", { cache: "no-cache" })
        .then(function (response) {
            if (!response.ok) {
                throw new Error(response.status);
            }
            return response.json();
        })
        .then(function (manifest) {
            var scenes = (manifest && manifest.scenes) || [];
            if (scenes.length === 0) {
                note("暂时没有场景。");
                return;
            }
            list.replaceChildren.apply(list, scenes.map(card));
            footer.textContent = inBooth ? "共 " + scenes.length + " 个场景"
                                         : "请在 Zemra拍照 中打开本页，以便使用这些场景。";
        })
        .catch(function () {
            note("场景列表读取失败，请稍后刷新重试。");
        });
})();
