-- Shared by the session scripts: where Korvid sits in the session and the edits made to it.

local korvid = {}

korvid.track = "Korvid"
korvid.formats = {
    { name = "VST3", type = ARDOUR.PluginType.VST3, id = "Korvid" },
    { name = "LV2", type = ARDOUR.PluginType.LV2, id = "https://korvid.audio/plugins/korvid" },
}

-- Raw values set in the first session, with each row's raw range.
korvid.edits = {
    { label = "A Filter frequency", raw = 200, low = 0, high = 255 },
    { label = "B Voice drive", raw = 5, low = 0, high = 127 },
    { label = "A Layer category", raw = 14, low = 0, high = 15 },
}

function korvid.fail (message)
    print ("FAIL: " .. message)
    os.exit (1)
end

function korvid.check (condition, message)
    if not condition then korvid.fail (message) end
end

-- The control index of a parameter, counted the way the Lua API counts them.
function korvid.control (proc, label)
    local plugin = proc:to_insert ():plugin (0)
    local n = 0
    for j = 0, plugin:parameter_count () - 1 do
        if plugin:parameter_is_control (j) and plugin:parameter_is_input (j) then
            if plugin:parameter_label (j) == label then return n end
            n = n + 1
        end
    end
    korvid.fail ("no parameter " .. label)
end

-- Hosts scale parameters their own way (VST3 0..1, LV2 the plug-in's range): map through the descriptor.
function korvid.host_value (proc, n, edit)
    local _, _, pd = ARDOUR.LuaAPI.plugin_automation (proc, n)
    return pd.lower + (pd.upper - pd.lower) * (edit.raw - edit.low) / (edit.high - edit.low)
end

function korvid.start_engine ()
    korvid.check (AudioEngine:set_backend ("None (Dummy)", "", ""), "no dummy audio backend")
end

function korvid.plugin_of_type (route, type)
    local i = 0
    while true do
        local proc = route:nth_plugin (i)
        if proc:isnil () then return nil end
        if proc:to_insert ():plugin (0):get_info ().type == type then return proc end
        i = i + 1
    end
end

return korvid
