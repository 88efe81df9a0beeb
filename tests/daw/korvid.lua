-- Shared by the session scripts: where Korvid sits in the session and the edits made to it.

local korvid = {}

korvid.track = "Korvid"
-- Ardour 7 keeps no value of its own for LV2 patch properties across a reload (its controls read 0
-- until the plug-in reports a change), so for LV2 the reloaded values are checked in Korvid's saved state.
korvid.formats = {
    { name = "VST3", type = ARDOUR.PluginType.VST3, id = "Korvid", ardour_shows_values = true },
    { name = "LV2", type = ARDOUR.PluginType.LV2, id = "https://korvid.audio/plugins/korvid", ardour_shows_values = false },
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

-- The host control of a parameter by the name hosts show. VST3 parameters are plug-in ports to Ardour,
-- LV2 ones (JUCE publishes them as LV2 patch properties) are property controls: both are automatable.
function korvid.control (proc, label)
    local automatable = proc:to_automatable ()
    for _, parameter in ipairs (automatable:all_automatable_params ():table ()) do
        local control = automatable:automation_control (parameter, false)
        if not control:isnil () and control:desc ().label == label then return control end
    end
    korvid.fail ("no parameter " .. label)
end

-- Hosts scale parameters their own way (VST3 0..1, LV2 the plug-in's range): map through the control's range.
function korvid.host_value (control, edit)
    return control:lower () + (control:upper () - control:lower ()) * (edit.raw - edit.low) / (edit.high - edit.low)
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
