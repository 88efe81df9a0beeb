-- First process: a session with one MIDI track holding Korvid as VST3 and as LV2, edited and saved.
-- Usage: ardour7-lua save-session.lua <session folder> <session name>

package.path = debug.getinfo (1, "S").source:match ("^@(.*/)") .. "?.lua;" .. package.path
local korvid = require ("korvid")
local folder, name = arg[1], arg[2]

korvid.start_engine ()
local session = create_session (folder, name, 48000)
korvid.check (session, "cannot create the session")

local tracks = session:new_midi_track (ARDOUR.ChanCount (ARDOUR.DataType ("midi"), 1),
                                       ARDOUR.ChanCount (ARDOUR.DataType ("audio"), 2),
                                       true, ARDOUR.PluginInfo (), nil, nil, 1, korvid.track,
                                       ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
korvid.check (tracks:size () == 1, "cannot create the track")
local track = tracks:front ()

for _, format in ipairs (korvid.formats) do
    local proc = ARDOUR.LuaAPI.new_plugin (session, format.id, format.type, "")
    korvid.check (not proc:isnil (), "Ardour cannot create Korvid " .. format.name)
    korvid.check (track:add_processor_by_index (proc, -1, nil, true) == 0, "cannot insert Korvid " .. format.name)
    for _, edit in ipairs (korvid.edits) do
        local control = korvid.control (proc, edit.label)
        control:set_value (korvid.host_value (control, edit), PBD.GroupControlDisposition.NoGroup)
    end
    print ("inserted and edited Korvid " .. format.name)
end

-- Let the plug-ins run a few cycles with the new values before saving, as a live session would.
sleep (1)
session:save_state ("", false, false, false, false, false)
close_session ()
print ("saved")
