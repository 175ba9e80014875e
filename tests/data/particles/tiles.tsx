<?xml version="1.0" encoding="UTF-8"?>
<tileset version="1.2" name="tiles" tilewidth="4" tileheight="4" spacing="1" margin="1">
 <image source="tiles.png" width="11" height="11"/>
</tileset>
