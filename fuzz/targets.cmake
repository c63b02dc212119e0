# The fuzz targets: name and entry function. Shared by the fuzz build and by
# the test build, which runs each target briefly when a fuzz build exists.
set(BG_FUZZ_TARGETS bmp:FuzzBmp tga:FuzzTga jpeg:FuzzJpeg pak:FuzzPakDirectory table:FuzzTextTable
                    keyvalue:FuzzKeyValue settings:FuzzSettingsFile controls:FuzzControlsFile
                    packet:FuzzPacket weapons:FuzzWeaponTable land:FuzzLand
                    master:FuzzMasterReply commands:FuzzBattleCommands font:FuzzFontStrip)
